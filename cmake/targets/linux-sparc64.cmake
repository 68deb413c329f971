# 64-bit SPARC Linux (UltraSPARC), big-endian with strict alignment, run
# under qemu-sparc64.
set(CHOICEGEN_TRIPLET sparc64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR sparc64)
set(CHOICEGEN_EMULATOR qemu-sparc64)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
