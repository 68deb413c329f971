# Motorola 68k Linux, built for the 68040 and 68060 (CMakeLists.txt says
# why), run under qemu-m68k as a 68040.
set(CHOICEGEN_TRIPLET m68k-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR m68k)
set(CHOICEGEN_EMULATOR qemu-m68k -cpu m68040)
set(CHOICEGEN_TOOLCHAIN_LIBC ON)
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
