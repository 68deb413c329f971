# Alpha Linux, run under qemu-alpha.
set(CHOICEGEN_TRIPLET alpha-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR alpha)
set(CHOICEGEN_EMULATOR qemu-alpha)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
