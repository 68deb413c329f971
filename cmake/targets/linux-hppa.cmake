# 32-bit PA-RISC Linux, big-endian with strict alignment and a stack that
# grows upward, run under qemu-hppa.
set(CHOICEGEN_TRIPLET hppa-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR parisc)
set(CHOICEGEN_EMULATOR qemu-hppa)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
