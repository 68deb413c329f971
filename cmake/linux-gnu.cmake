# Cross-building for Linux with Debian's plain g++-TRIPLET compilers: the
# target's file sets CHOICEGEN_TRIPLET, CMAKE_SYSTEM_PROCESSOR and
# CHOICEGEN_EMULATOR (the command that runs its programs here, with any
# arguments), then includes this.  Everything is linked statically, so the
# programs and the tests run under qemu-user with no libraries of the
# target installed.
#
# The C library linked in is Debian's current one for the target's
# architecture, in a sysroot made beforehand from the archive's packages
# (cmake/make-sysroot.sh), not the copy the cross toolchain carries, which
# no security update reaches.  A target whose architecture has no such
# library in the archive (not one of Debian's release architectures) sets
# CHOICEGEN_TOOLCHAIN_LIBC before including this, and keeps the toolchain's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CHOICEGEN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CHOICEGEN_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CHOICEGEN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(NOT CHOICEGEN_TOOLCHAIN_LIBC)
    # Debian's name of the architecture, from the table the packages use,
    # by the compiler's multiarch tuple.
    execute_process(COMMAND ${CMAKE_C_COMPILER} -print-multiarch OUTPUT_VARIABLE tuple
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # Found once a configure; its checks (try_compile) are handed the folder.
    if(NOT CHOICEGEN_SYSROOT)
        include(${CMAKE_CURRENT_LIST_DIR}/architectures.cmake)
        list(FIND choicegen_architectures "${tuple}" row)
        if(row EQUAL -1)
            message(FATAL_ERROR "${tuple}: not in cmake/architectures.cmake, so no Debian architecture "
                                "to take the C library of (CHOICEGEN_TOOLCHAIN_LIBC keeps the toolchain's)")
        endif()
        math(EXPR row "${row} + 1")
        list(GET choicegen_architectures ${row} architecture)
        # Made beforehand by make-sysroot.sh, the step that downloads: a
        # configure reaches no network and writes only its build tree.
        # Which versions it holds is that step's to keep current.
        get_filename_component(sysroots ${CMAKE_CURRENT_LIST_DIR}/../build/sysroots ABSOLUTE)
        if(DEFINED ENV{CHOICEGEN_SYSROOTS})
            get_filename_component(sysroots $ENV{CHOICEGEN_SYSROOTS} ABSOLUTE)
        endif()
        set(CHOICEGEN_SYSROOTS ${sysroots} CACHE PATH "Where cmake/make-sysroot.sh made the cross targets' sysroots")
        if(NOT EXISTS ${CHOICEGEN_SYSROOTS}/${architecture}/packages.txt)
            get_filename_component(script ${CMAKE_CURRENT_LIST_DIR}/make-sysroot.sh ABSOLUTE)
            message(FATAL_ERROR "No sysroot of Debian's C library for ${architecture} in ${CHOICEGEN_SYSROOTS}: "
                                "make it first (it downloads the archive's packages) with\n"
                                "  CHOICEGEN_SYSROOTS=${CHOICEGEN_SYSROOTS} bash ${script} ${architecture}\n")
        endif()
        file(STRINGS ${CHOICEGEN_SYSROOTS}/${architecture}/packages.txt packages)
        list(JOIN packages ", " packages)
        message(STATUS "C library: ${packages}, in ${CHOICEGEN_SYSROOTS}/${architecture}")
        set(CHOICEGEN_SYSROOT ${CHOICEGEN_SYSROOTS}/${architecture}/root)
    endif()
    list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHOICEGEN_SYSROOT)
    set(CMAKE_SYSROOT ${CHOICEGEN_SYSROOT})
    # The compiler looks in the cross toolchain's copy of the C library's
    # headers before the sysroot's: the sysroot's are named right after
    # the compiler's own (the C++ library's, then its include folder), as
    # on a native system, and a folder named twice is looked in at its
    # first place only.  CMake adds them to every compile, whatever
    # CMAKE_CXX_FLAGS a build is given.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -x c++ -E -v /dev/null OUTPUT_QUIET ERROR_VARIABLE search
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\n /[^\n]*/c\\+\\+/[^\n]*" cxx_headers "${search}")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=include OUTPUT_VARIABLE compiler_headers
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "")
    foreach(folder IN LISTS cxx_headers compiler_headers ITEMS ${CMAKE_SYSROOT}/usr/include/${tuple}
                                                               ${CMAKE_SYSROOT}/usr/include)
        string(STRIP "${folder}" folder)
        file(REAL_PATH ${folder} folder)
        list(APPEND CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${folder})
    endforeach()
    set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES})
    list(FILTER CMAKE_C_STANDARD_INCLUDE_DIRECTORIES EXCLUDE REGEX "/c\\+\\+/")
    # The start files and libraries from the sysroot too: without -B the
    # compiler takes them from the toolchain's copy first.
    set(CMAKE_CXX_STANDARD_LIBRARIES -B${CMAKE_SYSROOT}/usr/lib/${tuple})
    set(CMAKE_C_STANDARD_LIBRARIES ${CMAKE_CXX_STANDARD_LIBRARIES})
endif()
set(CHOICEGEN_STATIC ON CACHE BOOL "Link the programs statically: static-pie where the C library offers it")
if(CHOICEGEN_EMULATOR)
    list(POP_FRONT CHOICEGEN_EMULATOR emulator)
    find_program(CHOICEGEN_EMULATOR_PROGRAM ${emulator} REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_EMULATOR_PROGRAM} ${CHOICEGEN_EMULATOR})
endif()
