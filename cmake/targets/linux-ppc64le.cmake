# 64-bit POWER Linux, little-endian (POWER8 and later), run under qemu-ppc64le.
set(CHOICEGEN_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CHOICEGEN_EMULATOR qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
