# 64-bit SPARC Linux (UltraSPARC), big-endian with strict alignment, run
# under qemu-sparc64.
set(CHOICEGEN_TRIPLET sparc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(CHOICEGEN_EMULATOR qemu-sparc64)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
