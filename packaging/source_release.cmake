# A step of the packages of a program built for this machine (not cross)
# with a Debian architecture (packages.cmake lists the steps), after cpack
# has made its .tar.gz: the source release, choicegen-VERSION.tar.gz, goes
# beside the packages and into SHA256SUMS with them.  It is the commit checked out,
# as git holds it (no build output, nothing ignored, no change not
# committed), in one folder choicegen-VERSION/, so that any clone of the
# commit gives the same bytes: git archive writes the entries in the
# tree's order with the commit's time, owner root and modes 644 and 755
# whatever the clone's settings say, and gzip -9n adds no name or time.
if(NOT CPACK_CHOICEGEN_SOURCE_RELEASE OR NOT CPACK_GENERATOR STREQUAL "TGZ")
    return()
endif()
set(name ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION})
set(release ${CPACK_OUTPUT_FILE_PREFIX}/${name}.tar.gz)
# cpack makes the package folder only as it moves its packages there.
file(MAKE_DIRECTORY ${CPACK_OUTPUT_FILE_PREFIX})
# safe.directory: the checkout may belong to another user (a CI runner).
execute_process(COMMAND git -c safe.directory=${CPACK_CHOICEGEN_SOURCE_DIR} -c core.autocrlf=false -c core.eol=lf
                            -c tar.umask=022 -C ${CPACK_CHOICEGEN_SOURCE_DIR}
                            archive --format=tar --prefix=${name}/ HEAD
                COMMAND gzip -9n
                OUTPUT_FILE ${release} ERROR_VARIABLE error RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0")
    file(REMOVE ${release})
    message(FATAL_ERROR "No source release: it is made from the commit checked out, with git (${statuses}): ${error}")
endif()
list(APPEND CPACK_PACKAGE_FILES ${release})
