# The Debian package's own files: copyright and changelog made from LICENSE
# and CHANGELOG.md so that each text has one source, and its documents
# compressed.  Made by cpack as it makes the package
# (package_contents.cmake), so that a build that makes no .deb needs
# neither GNU date nor gzip.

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
            # Midnight UTC of the day, in the form Debian's changelog takes
            # (date -R, which also refuses a day that does not exist).
            execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}"
                            OUTPUT_VARIABLE release ERROR_VARIABLE error RESULT_VARIABLE status
                            OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(NOT status EQUAL 0)
                message(FATAL_ERROR "${markdown_file}: ${line}: ${error}")
            endif()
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

# FILE compressed as Debian compresses its documents: gzip -9n, no name
# or time in the header.
function(choicegen_debian_gzip file output)
    execute_process(COMMAND gzip -9nc ${file} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# All of them, for the package of PROJECT_NAME VERSION from the sources
# in SOURCE_DIR and the manual page made from its template: the manual
# page in DIR/man/, the documents in DIR/doc/, from which the package's
# install takes them.  Debian compresses a document of more than 4 KiB,
# as its packaging tools do.
function(choicegen_debian_files source_dir manual_page package version maintainer dir)
    file(REMOVE_RECURSE ${dir}/man ${dir}/doc)
    file(MAKE_DIRECTORY ${dir}/man ${dir}/doc)
    choicegen_debian_gzip(${manual_page} ${dir}/man/${package}.1.gz)
    choicegen_debian_copyright(${source_dir}/LICENSE ${package} ${dir}/doc/copyright)
    choicegen_debian_changelog(${source_dir}/CHANGELOG.md ${package} ${version} "${maintainer}" ${dir}/changelog)
    choicegen_debian_gzip(${dir}/changelog ${dir}/doc/changelog.gz)
    file(SIZE ${source_dir}/README.md readme_size)
    if(readme_size GREATER 4096)
        choicegen_debian_gzip(${source_dir}/README.md ${dir}/doc/README.md.gz)
    else()
        file(COPY_FILE ${source_dir}/README.md ${dir}/doc/README.md)
    endif()
endfunction()
