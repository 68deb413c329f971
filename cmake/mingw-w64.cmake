# Cross-building the Windows console program with mingw-w64, for the
# target CHOICEGEN_TARGET names (cmake/toolchain.cmake sets it), or else
# the file in cmake/targets/ that includes this: its row of
# cmake/targets.tsv gives the compiler's triplet, the processor and the
# Wine loader of its programs.  The -posix compilers: GoogleTest needs
# std::mutex.
if(NOT CHOICEGEN_TARGET)
    get_filename_component(CHOICEGEN_TARGET ${CMAKE_PARENT_LIST_FILE} NAME_WE)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
choicegen_target_row(choicegen_row target ${CHOICEGEN_TARGET})
if(NOT choicegen_row_target OR NOT CHOICEGEN_TARGET MATCHES "^windows-")
    message(FATAL_ERROR "${CHOICEGEN_TARGET}: no Windows target of that name in ${CHOICEGEN_TARGETS_TABLE}")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CHOICEGEN_TARGET)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${choicegen_row_processor})
set(CMAKE_C_COMPILER ${choicegen_row_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${choicegen_row_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${choicegen_row_triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${choicegen_row_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# No DLL beside the program: the C and C++ run-times are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(CHOICEGEN_WINE_PROGRAM NAMES ${choicegen_row_emulator} PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT CHOICEGEN_WINE_PROGRAM)
    find_program(CHOICEGEN_WINE_PROGRAM NAMES ${choicegen_row_emulator} wine REQUIRED)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_WINE_PROGRAM})
