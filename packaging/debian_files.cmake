# The Debian package's copyright and changelog files, written at configure
# time from LICENSE and CHANGELOG.md so that each text has one source.
# Sets CHOICEGEN_DEBIAN_DIR to the folder that holds them.
set(CHOICEGEN_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

# Debian's form for a text in a field: each line indented by a space, an
# empty line written " .".
function(choicegen_debian_field_text text out)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# copyright: the machine-readable format, the licence text from LICENSE less
# its copyright line, which goes to the Copyright field.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE notice LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" holders "${notice}")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^[^\n]*\n\n" "" licence "${licence}")
choicegen_debian_field_text("${licence}" licence)
file(WRITE ${CHOICEGEN_DEBIAN_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: ${holders}
License: ISC
${licence}
")

# changelog: one entry per "## VERSION - YYYY-MM-DD" heading, one "*" item
# per "- " item; the newest release must be this version.
set(weekdays Thu Fri Sat Sun Mon Tue Wed)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md lines)
set(changelog "")
set(release "")
foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        if(release)
            string(APPEND changelog "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${release}\n\n")
        endif()
        set(version ${CMAKE_MATCH_1})
        if(NOT changelog AND NOT version STREQUAL PROJECT_VERSION)
            message(FATAL_ERROR "CHANGELOG.md: the newest release is ${version}, the project is ${PROJECT_VERSION}")
        endif()
        # The day of the week from the count of days since 1970-01-01 (a
        # Thursday), counted in years that start on 1 March.
        math(EXPR y "${CMAKE_MATCH_2} - (14 - ${CMAKE_MATCH_3}) / 12")
        math(EXPR m "${CMAKE_MATCH_3}")
        math(EXPR d "${CMAKE_MATCH_4}")
        math(EXPR days "365 * ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ((${m} + 9) % 12) + 2) / 5 + ${d} - 1 - 719468")
        math(EXPR weekday "${days} % 7")
        math(EXPR month "${m} - 1")
        list(GET weekdays ${weekday} weekday)
        list(GET months ${month} month)
        set(release "${weekday}, ${CMAKE_MATCH_4} ${month} ${CMAKE_MATCH_2} 00:00:00 +0000")
        string(APPEND changelog "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    elseif(release AND line MATCHES "^- (.*)")
        string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(release AND line MATCHES "^  (.*)")
        string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    endif()
endforeach()
if(NOT release)
    message(FATAL_ERROR "CHANGELOG.md holds no release")
endif()
string(APPEND changelog "\n -- ${CPACK_DEBIAN_PACKAGE_MAINTAINER}  ${release}\n")
file(WRITE ${CHOICEGEN_DEBIAN_DIR}/changelog "${changelog}")
