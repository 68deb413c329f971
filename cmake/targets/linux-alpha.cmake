# Alpha Linux, run under qemu-alpha.
set(CHOICEGEN_TRIPLET alpha-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(CHOICEGEN_EMULATOR qemu-alpha)
# Not a release architecture of Debian 12: its archive has no C library
# for it, and the program links the cross toolchain's.
set(CHOICEGEN_CROSS_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
