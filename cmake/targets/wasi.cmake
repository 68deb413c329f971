# A WebAssembly (WASI preview1) command, built with Debian's clang and
# wasi-libc, for the target of its row in cmake/targets.tsv; its tests
# run under Node's WASI, by the row's emulator (web/run-wasi.mjs).  CMake
# has no WASI platform of its own: cmake/Platform/WASI.cmake.
get_filename_component(CHOICEGEN_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
include(${CHOICEGEN_CMAKE_DIR}/targets.cmake)
choicegen_target_row(choicegen_row target wasi)
set(CHOICEGEN_TARGET wasi)
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR ${choicegen_row_processor})
list(APPEND CMAKE_MODULE_PATH ${CHOICEGEN_CMAKE_DIR})
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET ${choicegen_row_triplet})
set(CMAKE_CXX_COMPILER_TARGET ${choicegen_row_triplet})
# binutils' ar can't index WebAssembly objects, and CMake falls back to it
# where LLVM's own (Debian's llvm-14) is missing: the link then fails with
# "archive has no index".
find_program(CMAKE_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-14 llvm-ranlib REQUIRED)
# The runner is started as a program, which starts node from PATH: so it
# sees the standard streams that are closed, which node alone can't.
find_program(CHOICEGEN_NODE node REQUIRED)
get_filename_component(CHOICEGEN_WASI_RUNNER ${CHOICEGEN_CMAKE_DIR}/../${choicegen_row_emulator} ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CHOICEGEN_WASI_RUNNER})
