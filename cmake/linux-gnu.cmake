# Cross-building for Linux with Debian's plain g++-TRIPLET compilers: the
# target's file sets CHOICEGEN_TRIPLET, CMAKE_SYSTEM_PROCESSOR and
# CHOICEGEN_EMULATOR (the command that runs its programs here, with any
# arguments), then includes this.  Everything is linked statically, so the
# programs and the tests run under qemu-user with no libraries of the
# target installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CHOICEGEN_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CHOICEGEN_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${CHOICEGEN_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CHOICEGEN_STATIC ON CACHE BOOL "Link the programs statically: static-pie where the C library offers it")
if(CHOICEGEN_EMULATOR)
    list(POP_FRONT CHOICEGEN_EMULATOR emulator)
    find_program(CHOICEGEN_EMULATOR_PROGRAM ${emulator} REQUIRED)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_EMULATOR_PROGRAM} ${CHOICEGEN_EMULATOR})
endif()
