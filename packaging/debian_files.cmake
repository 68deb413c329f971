# The Debian package's copyright and changelog files, made from LICENSE and
# CHANGELOG.md so that each text has one source.

# Debian's form for a text in a field: each line indented by a space, an
# empty line written " .".
function(choicegen_debian_field_text text out)
    string(REGEX REPLACE "\n+$" "" text "${text}")
    string(REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text " ${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The copyright file in the machine-readable format: the licence text of
# LICENSE, less its copyright line, which goes to the Copyright field.
function(choicegen_debian_copyright licence_file package out_file)
    file(STRINGS ${licence_file} notice LIMIT_COUNT 1)
    string(REGEX REPLACE "^Copyright \\(c\\) " "" holders "${notice}")
    file(READ ${licence_file} licence)
    string(REGEX REPLACE "^[^\n]*\n\n" "" licence "${licence}")
    choicegen_debian_field_text("${licence}" licence)
    file(WRITE ${out_file}
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package}

Files: *
Copyright: ${holders}
License: ISC
${licence}
")
endfunction()

# The changelog: an entry for each "## VERSION - YYYY-MM-DD" heading of
# the Markdown one, a "*" item for each "- " item; the newest release must
# be the package's version.
function(choicegen_debian_changelog markdown_file package version maintainer out_file)
    set(weekdays Thu Fri Sat Sun Mon Tue Wed)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    file(STRINGS ${markdown_file} lines)
    set(changelog "")
    set(release "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ([^ ]+) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
            if(release)
                string(APPEND changelog "\n -- ${maintainer}  ${release}\n\n")
            endif()
            if(NOT changelog AND NOT CMAKE_MATCH_1 STREQUAL version)
                message(FATAL_ERROR "${markdown_file}: the newest release is ${CMAKE_MATCH_1}, not ${version}")
            endif()
            string(APPEND changelog "${package} (${CMAKE_MATCH_1}) unstable; urgency=medium\n\n")
            # The day of the week from the count of days since 1970-01-01
            # (a Thursday), counted in years that start on 1 March.
            math(EXPR y "${CMAKE_MATCH_2} - (14 - ${CMAKE_MATCH_3}) / 12")
            math(EXPR m "${CMAKE_MATCH_3}")
            math(EXPR d "${CMAKE_MATCH_4}")
            math(EXPR days "365 * ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + (153 * ((${m} + 9) % 12) + 2) / 5 + ${d} - 1 - 719468")
            math(EXPR weekday "${days} % 7")
            math(EXPR month "${m} - 1")
            list(GET weekdays ${weekday} weekday)
            list(GET months ${month} month)
            set(release "${weekday}, ${CMAKE_MATCH_4} ${month} ${CMAKE_MATCH_2} 00:00:00 +0000")
        elseif(release AND line MATCHES "^- (.*)")
            string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
        elseif(release AND line MATCHES "^  (.*)")
            string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
        endif()
    endforeach()
    if(NOT release)
        message(FATAL_ERROR "${markdown_file} holds no release")
    endif()
    string(APPEND changelog "\n -- ${maintainer}  ${release}\n")
    file(WRITE ${out_file} "${changelog}")
endfunction()
