# 64-bit IBM Z Linux, big-endian, run under qemu-s390x.
set(CHOICEGEN_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CHOICEGEN_EMULATOR qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
