# 64-bit ARM Linux, run under qemu-aarch64.
set(CHOICEGEN_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CHOICEGEN_EMULATOR qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
