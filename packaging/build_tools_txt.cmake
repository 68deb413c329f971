# A step of every package (packages.cmake lists them), the last:
# build-tools.txt in the package folder, the Debian package and exact
# version of every tool whose work is in the packages' bytes
# (CPACK_CHOICEGEN_TOOL_FILES, from tool_files.cmake), one PACKAGE=VERSION line each, as apt-get install
# takes them.  Each target's packages add their tools to those already
# listed, and every line gives the version installed now.
set(record ${CPACK_OUTPUT_FILE_PREFIX}/build-tools.txt)
# The C libraries downloaded into the cross targets' sysroots
# (CPACK_CHOICEGEN_DOWNLOADED) are not installed: they follow as comments,
# "# downloaded: PACKAGE:ARCHITECTURE=VERSION", which apt-get install skips.
set(names "")
set(downloaded ${CPACK_CHOICEGEN_DOWNLOADED})
if(EXISTS ${record})
    file(STRINGS ${record} lines REGEX "^[^#]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "=.*" "" name "${line}")
        list(APPEND names ${name})
    endforeach()
    file(STRINGS ${record} lines REGEX "^# downloaded: ")
    list(TRANSFORM lines REPLACE "^# downloaded: " "")
    list(APPEND downloaded ${lines})
endif()

# Debian 12 has /bin beside /usr/bin: dpkg knows a file by the path its
# package gives, which may be either.  One query for every file.
set(paths "")
foreach(tool IN LISTS CPACK_CHOICEGEN_TOOL_FILES)
    file(REAL_PATH ${tool} path)
    string(REGEX REPLACE "^/usr/(bin|sbin|lib)/" "/\\1/" unmerged_path ${path})
    list(APPEND paths ${path} ${unmerged_path})
    list(APPEND tools ${path})
endforeach()
list(REMOVE_DUPLICATES paths)
execute_process(COMMAND dpkg-query -S ${paths} OUTPUT_VARIABLE owners ERROR_QUIET)
string(REGEX MATCHALL "[^\n]+" owners "${owners}")
set(owned "")
foreach(line IN LISTS owners)
    if(line MATCHES "^([^ ,]+): (.+)$")
        list(APPEND names ${CMAKE_MATCH_1})
        list(APPEND owned ${CMAKE_MATCH_2})
    endif()
endforeach()
set(unknown "")
foreach(path IN LISTS tools)
    string(REGEX REPLACE "^/usr/(bin|sbin|lib)/" "/\\1/" unmerged_path ${path})
    if(NOT path IN_LIST owned AND NOT unmerged_path IN_LIST owned)
        list(APPEND unknown ${path})
    endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
execute_process(COMMAND dpkg-query -W -f=\${binary:Package}=\${Version}\\n ${names}
                OUTPUT_VARIABLE versions ERROR_VARIABLE error)
if(NOT versions)
    message(FATAL_ERROR "No versions of the tools' packages: ${error}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ /etc/debian_version debian)
string(STRIP "${debian}" debian)
set(text "# The tools that made these packages, on Debian ${debian} (${architecture}):\n")
string(APPEND text "# apt-get install $(grep -v '^#' build-tools.txt) sets up the same.\n")
foreach(path IN LISTS unknown)
    string(APPEND text "# ${path}: from no Debian package\n")
endforeach()
list(REMOVE_DUPLICATES downloaded)
list(SORT downloaded)
if(downloaded)
    string(APPEND versions "# The C libraries of the cross targets, downloaded (apt-get download) into sysroots:\n")
    foreach(package IN LISTS downloaded)
        string(APPEND versions "# downloaded: ${package}\n")
    endforeach()
endif()
file(WRITE ${record} "${text}${versions}")
