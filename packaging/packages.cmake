# Release packages, made by cpack (the package step of a target's workflow):
# a .tar.gz and a Debian package of a Linux program, a .zip of a Windows
# one, a WASI one's module and the .zip of its page, the source release
# beside the packages of the machine's own program, and SHA256SUMS and
# build-tools.txt beside them.  The steps are in the list below, in the
# order cpack runs them for each package.
set(CPACK_PACKAGE_NAME choicegen)
set(CPACK_PACKAGE_VENDOR "the choicegen authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn a weight list into a choice script")
set(CPACK_PACKAGE_DESCRIPTION [[
choicegen reads a weight list, a text file that names a choice variable
on its first line and gives a weight and a text on each further line,
and writes a choice script to standard output.  The script gives the
variable the total weight, then has one threshold line for each entry,
which picks the entry for the values below its running total.]])
if(CHOICEGEN_NEEDS_SSE2)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "\n\nThis build needs a processor with SSE2: a Pentium 4, an Athlon 64\nor any later x86.")
endif()
if(CHOICEGEN_NEEDS_68040)
    string(APPEND CPACK_PACKAGE_DESCRIPTION "\n\nThis build needs a 68040 or 68060 processor.")
endif()
set(CPACK_CHOICEGEN_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_CHOICEGEN_BINARY_DIR ${PROJECT_BINARY_DIR})
set(CPACK_CHOICEGEN_AR ${CMAKE_AR})

# The steps of each package, in the order cpack runs them; each step that
# is not for every package says for which it is, and returns on others.
set(steps ${CMAKE_CURRENT_LIST_DIR})
# 1. whether the tree makes packages, which files go in (the Debian
#    package's own made then), and the time every entry carries;
set(CPACK_PROJECT_CONFIG_FILE ${steps}/package_contents.cmake)
# 2. (cpack installs them into its staging folder) their modes and times;
set(CPACK_PRE_BUILD_SCRIPTS ${steps}/staged_files.cmake)
# 3. (cpack writes the package) then, on what it wrote:
set(CPACK_POST_BUILD_SCRIPTS
    ${steps}/reproducible_package.cmake  # the package written again, the same bytes from any build
    ${steps}/wasm_module.cmake           # a WASI build's module beside its page's .zip
    ${steps}/source_release.cmake        # the source release, beside the machine's own .tar.gz
    ${steps}/sha256sums.cmake            # SHA256SUMS, of every package in the folder
    ${steps}/build_tools_txt.cmake)      # build-tools.txt, the tools' packages and versions
# The files of the tools build-tools.txt names.
include(${steps}/tool_files.cmake)

# The build's row of cmake/targets.tsv: its target's, where its
# toolchain named one (CHOICEGEN_TARGET), or else the row of its
# compiler's multiarch tuple, whatever toolchain names the processor.
include(${PROJECT_SOURCE_DIR}/cmake/targets.cmake)
if(CHOICEGEN_TARGET)
    choicegen_target_row(target_row target ${CHOICEGEN_TARGET})
    if(target_row_multiarch AND NOT target_row_multiarch STREQUAL CMAKE_LIBRARY_ARCHITECTURE)
        message(FATAL_ERROR "${CHOICEGEN_TARGET}: its compiler's multiarch tuple is \"${CMAKE_LIBRARY_ARCHITECTURE}\", "
                            "not \"${target_row_multiarch}\" as its row of ${CHOICEGEN_TARGETS_TABLE} says")
    endif()
elseif(CMAKE_LIBRARY_ARCHITECTURE)
    choicegen_target_row(target_row multiarch ${CMAKE_LIBRARY_ARCHITECTURE})
endif()
# What ships has run: a target that can't be released (its row says
# why) makes no package, whatever the tests setting; nor does a tree
# whose tests could not run its programs here (cmake/runs_here.cmake),
# unless a machine booted for them runs them.
if(target_row_not_released)
    set(CPACK_CHOICEGEN_NOT_RELEASED "${target_row_not_released}")
elseif(CHOICEGEN_CANNOT_RUN AND NOT CHOICEGEN_MACHINE_KERNEL)
    set(CPACK_CHOICEGEN_NOT_RELEASED "its tests could not run its programs here: ${CHOICEGEN_CANNOT_RUN}")
endif()

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME windows-${CMAKE_SYSTEM_PROCESSOR})
elseif(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # The page that runs the module, choicegen-VERSION-web.zip, and beside
    # it the module itself, the one the tests ran, as
    # choicegen-VERSION-wasi.wasm (wasm_module.cmake).
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME web)
    set(CPACK_CHOICEGEN_MODULE ${PROJECT_BINARY_DIR}/choicegen${CMAKE_EXECUTABLE_SUFFIX})
else()
    # Named as the row names the architecture: the .deb by Debian's name
    # (none where the row has -), the .tar.gz by the machine's.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${target_row_debian}")
    if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
        set(CPACK_GENERATOR TGZ DEB)
        set(CPACK_SYSTEM_NAME linux-${target_row_archive})
        # The machine the release is made on makes its source release too
        # (source_release.cmake).
        if(NOT CMAKE_CROSSCOMPILING)
            set(CPACK_CHOICEGEN_SOURCE_RELEASE ON)
        endif()
    elseif(target_row_archive)
        set(CPACK_GENERATOR TGZ)
        set(CPACK_SYSTEM_NAME linux-${target_row_archive})
    else()
        message(WARNING "No Debian architecture for the multiarch tuple \"${CMAKE_LIBRARY_ARCHITECTURE}\" "
                        "(${CHOICEGEN_TARGETS_TABLE} names those it knows): no .deb, the .tar.gz alone")
        set(CPACK_GENERATOR TGZ)
        string(TOLOWER ${CMAKE_SYSTEM_NAME} CPACK_SYSTEM_NAME)
        if(CMAKE_SYSTEM_PROCESSOR)
            string(APPEND CPACK_SYSTEM_NAME -${CMAKE_SYSTEM_PROCESSOR})
        endif()
    endif()
    # choicegen_VERSION_ARCHITECTURE.deb; a static program depends on nothing.
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # The project has no mail address: the reserved .invalid domain says so.
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "choicegen authors <authors@choicegen.invalid>")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

    # The Debian package's own documents (debian_files.cmake) are made by
    # cpack when it makes the package, into debian/ in the build tree:
    # they need tools a build has no use for.
    set(CHOICEGEN_DEBIAN_DIR ${PROJECT_BINARY_DIR}/debian)
    set(CPACK_CHOICEGEN_DEBIAN_DIR ${CHOICEGEN_DEBIAN_DIR})
    set(CPACK_CHOICEGEN_MANUAL_PAGE ${PROJECT_BINARY_DIR}/choicegen.1)
    install(DIRECTORY ${CHOICEGEN_DEBIAN_DIR}/man/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT deb EXCLUDE_FROM_ALL)
    install(DIRECTORY ${CHOICEGEN_DEBIAN_DIR}/doc/ DESTINATION ${CMAKE_INSTALL_DOCDIR}
            COMPONENT deb EXCLUDE_FROM_ALL)
    # lintian's overrides of a static program: a static-pie one is a
    # position independent ELF object (type DYN) that names no library,
    # which lintian takes for a shared library without its prerequisites.
    if(CHOICEGEN_STATIC)
        if(CHOICEGEN_OFFERS_pie)
            set(CHOICEGEN_LINTIAN_OVERRIDES "choicegen: shared-library-lacks-prerequisites [usr/bin/choicegen]")
        else()
            set(CHOICEGEN_LINTIAN_OVERRIDES "choicegen: statically-linked-binary [usr/bin/choicegen]")
        endif()
        # Debian 12's lintian knows no file(1) signature of mips64r6el's
        # programs ("ELF 64-bit LSB executable, MIPS, MIPS64 rel6"), and so
        # takes its program for another architecture's.
        if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE STREQUAL "mips64r6el")
            string(APPEND CHOICEGEN_LINTIAN_OVERRIDES "\n# lintian has no signature of this architecture's programs to check the program against.\n"
                   "choicegen: binary-from-other-architecture [usr/bin/choicegen]")
        endif()
        configure_file(${CMAKE_CURRENT_LIST_DIR}/lintian-overrides.in ${CHOICEGEN_DEBIAN_DIR}/lintian-overrides @ONLY)
        install(FILES ${CHOICEGEN_DEBIAN_DIR}/lintian-overrides RENAME choicegen
                DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides COMPONENT deb EXCLUDE_FROM_ALL)
    endif()
endif()
include(CPack)
