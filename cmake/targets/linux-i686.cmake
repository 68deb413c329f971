# 32-bit x86 Linux.  An x86-64 kernel runs the programs itself; elsewhere
# they run under its row's emulator (qemu-i386).
if(CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    set(CHOICEGEN_EMULATOR "")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../linux-gnu.cmake)
