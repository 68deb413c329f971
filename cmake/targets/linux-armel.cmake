# 32-bit ARM Linux, soft-float (ARMv5TE and later), run under qemu-arm as
# an ARM926, the oldest processor the target is for.
set(CHOICEGEN_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(CHOICEGEN_EMULATOR qemu-arm -cpu arm926)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
