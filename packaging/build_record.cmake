# Run by cpack after each generator, beside checksums.cmake: build-tools.txt
# in the package folder, the Debian package and exact version of every tool
# whose work is in the packages' bytes (CPACK_CHOICEGEN_TOOL_FILES, chosen
# by packages.cmake), one PACKAGE=VERSION line each, as apt-get install
# takes them.  Each target's packages add their tools' lines to those
# already there; a package already listed gets the version it has now.
set(record ${CPACK_OUTPUT_FILE_PREFIX}/build-tools.txt)
set(names "")
if(EXISTS ${record})
    file(STRINGS ${record} lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "=.*" "" name "${line}")
        list(APPEND names ${name})
        set(line_${name} "${line}")
    endforeach()
endif()

set(unknown "")
foreach(tool IN LISTS CPACK_CHOICEGEN_TOOL_FILES)
    file(REAL_PATH ${tool} path)
    # Debian 12 has /bin beside /usr/bin: dpkg knows a file by the path its
    # package gives, which may be either.
    string(REGEX REPLACE "^/usr/(bin|sbin|lib)/" "/\\1/" unmerged_path ${path})
    set(package "")
    foreach(candidate IN ITEMS ${path} ${unmerged_path})
        execute_process(COMMAND dpkg-query -S ${candidate} OUTPUT_VARIABLE owner ERROR_QUIET RESULT_VARIABLE status)
        if(status EQUAL 0 AND owner MATCHES "^([^ ,]+): ")
            set(package ${CMAKE_MATCH_1})
            break()
        endif()
    endforeach()
    if(NOT package)
        list(APPEND unknown ${path})
        continue()
    endif()
    execute_process(COMMAND dpkg-query -W -f=\${binary:Package}=\${Version} ${package}
                    OUTPUT_VARIABLE line COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "=.*" "" name "${line}")
    list(APPEND names ${name})
    set(line_${name} "${line}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ /etc/debian_version debian)
string(STRIP "${debian}" debian)
set(text "# The tools that made these packages, on Debian ${debian} (${architecture}):\n")
string(APPEND text "# apt-get install $(grep -v '^#' build-tools.txt) sets up the same.\n")
foreach(path IN LISTS unknown)
    string(APPEND text "# ${path}: from no Debian package\n")
endforeach()
foreach(name IN LISTS names)
    string(APPEND text "${line_${name}}\n")
endforeach()
file(WRITE ${record} "${text}")
