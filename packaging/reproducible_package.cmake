# A step of every package (packages.cmake lists them), the first after
# cpack has written it.  CPack's writers take what the
# disk says where a package must say the same everywhere: the .tar.gz and
# .zip writers each entry's owner and the order the folder lists them in,
# the .zip writer times in local time, the .deb writer the modes the umask
# gave its three members.  This writes the package again: an archive from
# the staging folder (modes and times set by staged_files.cmake) with entries
# sorted by name and owned by 0:0, a Debian package from the same members
# in ar's deterministic form.
set(package ${CPACK_PACKAGE_FILES})
function(run)
    execute_process(${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
    set(members ${CPACK_TOPLEVEL_DIRECTORY}/members)
    file(REMOVE_RECURSE ${members})
    file(MAKE_DIRECTORY ${members})
    execute_process(COMMAND ${CPACK_CHOICEGEN_AR} t ${package} OUTPUT_VARIABLE names COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" names "${names}")
    string(REPLACE "\n" ";" names "${names}")
    run(COMMAND ${CPACK_CHOICEGEN_AR} x ${package} WORKING_DIRECTORY ${members})
    file(REMOVE ${package})
    # D: owner 0:0, mode 0644 and time 0 for every member.
    run(COMMAND ${CPACK_CHOICEGEN_AR} rcD ${package} ${names} WORKING_DIRECTORY ${members})
    return()
endif()

cmake_path(GET CPACK_TEMPORARY_DIRECTORY FILENAME top)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${CPACK_TOPLEVEL_DIRECTORY}
     ${CPACK_TEMPORARY_DIRECTORY}/*)
list(APPEND entries ${top})
list(SORT entries)
list(JOIN entries "\n" names)
set(list_file ${CPACK_TOPLEVEL_DIRECTORY}/entries.txt)
file(WRITE ${list_file} "${names}\n")
file(REMOVE ${package})
if(CPACK_GENERATOR STREQUAL "TGZ")
    run(COMMAND tar --create --format=gnu --no-recursion --owner=0 --group=0 --numeric-owner
                --files-from=${list_file} --file=-
        COMMAND gzip -9n
        OUTPUT_FILE ${package} WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY})
elseif(CPACK_GENERATOR STREQUAL "ZIP")
    # -X: no extra fields (owner, times in UTC); the times kept are the
    # DOS ones, in the local time of TZ.
    run(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC zip -X -9 -q ${package} -@
        INPUT_FILE ${list_file} WORKING_DIRECTORY ${CPACK_TOPLEVEL_DIRECTORY})
else()
    message(FATAL_ERROR "No reproducible form for a ${CPACK_GENERATOR} package")
endif()
