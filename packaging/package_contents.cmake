# The first step of every package (packages.cmake lists them), read by
# cpack once for each generator, before it installs into its staging
# folder: whether the build tree makes packages at all, which files each
# holds, and the time they carry.

# What ships has run: a tree that can't be released (packages.cmake says
# which) makes no package.
if(CPACK_CHOICEGEN_NOT_RELEASED)
    message(FATAL_ERROR "not released: ${CPACK_CHOICEGEN_NOT_RELEASED}")
endif()

# The package folder (the package preset's) holds what is published alone:
# cpack's staging folder, _CPack_Packages/, goes to the build tree, and the
# packages are copied from there to the package folder.
set(CPACK_OUTPUT_FILE_PREFIX ${CPACK_PACKAGE_DIRECTORY})
set(CPACK_PACKAGE_DIRECTORY ${CPACK_CHOICEGEN_BINARY_DIR})

# A program's package holds the program and the example.  The Debian
# package adds its own files (the manual page and the README compressed
# as Debian does, the copyright and changelog files, lintian's
# overrides); the archives add what a plain install has (the manual page
# and the README as they are, CHANGELOG.md) and LICENSE.  A WASI build's
# .zip holds its page and LICENSE alone (web/CMakeLists.txt).
if(CPACK_GENERATOR STREQUAL "DEB")
    include(${CPACK_CHOICEGEN_SOURCE_DIR}/packaging/debian_files.cmake)
    choicegen_debian_files(${CPACK_CHOICEGEN_SOURCE_DIR} ${CPACK_CHOICEGEN_MANUAL_PAGE} ${CPACK_PACKAGE_NAME}
                           ${CPACK_PACKAGE_VERSION} "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" ${CPACK_CHOICEGEN_DEBIAN_DIR})
    set(CPACK_INSTALL_CMAKE_PROJECTS
        ${CPACK_CHOICEGEN_BINARY_DIR} choicegen program /
        ${CPACK_CHOICEGEN_BINARY_DIR} choicegen deb /)
else()
    set(CPACK_INSTALL_CMAKE_PROJECTS
        ${CPACK_CHOICEGEN_BINARY_DIR} choicegen program /
        ${CPACK_CHOICEGEN_BINARY_DIR} choicegen plain /
        ${CPACK_CHOICEGEN_BINARY_DIR} choicegen archive /)
endif()
# A WASI build's .zip is its page, at the top of its folder.
if(CPACK_SYSTEM_NAME STREQUAL "web")
    set(CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_CHOICEGEN_BINARY_DIR} choicegen web /)
endif()

# Every entry of every package gets the time of the commit it is built
# from, so that a build of that commit anywhere gives the same bytes.  A
# SOURCE_DATE_EPOCH already set (a build from sources without git) wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    # safe.directory: the checkout may belong to another user (a CI runner).
    execute_process(COMMAND git -c safe.directory=${CPACK_CHOICEGEN_SOURCE_DIR} -C ${CPACK_CHOICEGEN_SOURCE_DIR}
                            log -1 --format=%ct
                    OUTPUT_VARIABLE epoch ERROR_VARIABLE error RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
        message(FATAL_ERROR "No commit time for the packages (${status}: ${error}); "
                            "set SOURCE_DATE_EPOCH to the seconds since 1970 they are to carry")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
