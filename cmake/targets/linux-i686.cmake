# 32-bit x86 Linux.  An x86-64 kernel runs the programs itself; elsewhere
# they run under qemu-i386.
set(CHOICEGEN_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
if(NOT CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    set(CHOICEGEN_EMULATOR qemu-i386)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
