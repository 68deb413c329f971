# Cross-building for Linux with Debian's plain g++-TRIPLET compilers, for
# the target CHOICEGEN_TARGET names (cmake/toolchain.cmake, the cross
# presets' toolchain, sets it), or else the file in cmake/targets/ that
# includes this: its row of cmake/targets.tsv gives the compiler's
# triplet, the processor and the emulator, the command that runs its
# programs here.  A target's own file may set CHOICEGEN_EMULATOR before
# it includes this, which then wins over its row.  Everything is linked
# statically, so the programs and the tests run under qemu-user with no
# libraries of the target installed.
#
# The C library linked in is, where the row says "sysroot", Debian's
# current one for the target's architecture, in a sysroot made beforehand
# from the archive's packages (cmake/make-sysroot.sh), not the copy the
# cross toolchain carries, which no security update reaches; a target
# whose architecture has no such library in the archive (not one of
# Debian's release architectures) keeps the toolchain's ("toolchain").
if(NOT CHOICEGEN_TARGET)
    get_filename_component(CHOICEGEN_TARGET ${CMAKE_PARENT_LIST_FILE} NAME_WE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
choicegen_target_row(choicegen_row target ${CHOICEGEN_TARGET})
if(NOT choicegen_row_target OR NOT CHOICEGEN_TARGET MATCHES "^linux-")
    message(FATAL_ERROR "${CHOICEGEN_TARGET}: no Linux target of that name in ${CHOICEGEN_TARGETS_TABLE}")
endif()
set(CHOICEGEN_TRIPLET ${choicegen_row_triplet})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${choicegen_row_processor})
if(NOT DEFINED CHOICEGEN_EMULATOR)
    separate_arguments(CHOICEGEN_EMULATOR UNIX_COMMAND "${choicegen_row_emulator}")
endif()
# A target that can't be released can't be run here either, and says why
# (cmake/runs_here.cmake).
if(NOT DEFINED CHOICEGEN_CANNOT_RUN_WHY AND choicegen_row_not_released)
    set(CHOICEGEN_CANNOT_RUN_WHY "${choicegen_row_not_released}")
endif()
set(CMAKE_C_COMPILER ${CHOICEGEN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CHOICEGEN_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CHOICEGEN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The configure's checks (try_compile) read this again, with the target's
# name handed over.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHOICEGEN_TARGET)
if(choicegen_row_c_library_from STREQUAL "sysroot")
    set(tuple ${choicegen_row_multiarch})
    # Found once a configure; its checks (try_compile) are handed the folder.
    if(NOT CHOICEGEN_SYSROOT)
        set(architecture ${choicegen_row_debian})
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
elseif(NOT choicegen_row_c_library_from STREQUAL "toolchain")
    message(FATAL_ERROR "${CHOICEGEN_TARGET}: its C library is from \"${choicegen_row_c_library_from}\", "
                        "not the \"sysroot\" or \"toolchain\" of a cross target (${CHOICEGEN_TARGETS_TABLE})")
endif()
set(CHOICEGEN_STATIC ON CACHE BOOL "Link the programs statically: static-pie where the C library offers it")
if(CHOICEGEN_EMULATOR)
    set(arguments ${CHOICEGEN_EMULATOR})
    list(POP_FRONT arguments emulator)
    find_program(CHOICEGEN_EMULATOR_PROGRAM ${emulator} REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_EMULATOR_PROGRAM} ${arguments})
endif()
