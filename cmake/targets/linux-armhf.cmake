# 32-bit ARM Linux, hard-float (ARMv7 and later), run under qemu-arm.
set(CHOICEGEN_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CHOICEGEN_EMULATOR qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
