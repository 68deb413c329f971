# Cross-building the Windows console program with mingw-w64: the target's
# file sets CMAKE_SYSTEM_PROCESSOR and CHOICEGEN_WINE (the Wine loader for
# its programs), then includes this.  The -posix compilers: GoogleTest
# needs std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# No DLL beside the program: the C and C++ run-times are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(CHOICEGEN_WINE_PROGRAM NAMES ${CHOICEGEN_WINE} PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT CHOICEGEN_WINE_PROGRAM)
    find_program(CHOICEGEN_WINE_PROGRAM NAMES ${CHOICEGEN_WINE} wine REQUIRED)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_WINE_PROGRAM})
