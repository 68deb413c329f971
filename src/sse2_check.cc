// The 32-bit x86 program does its arithmetic in SSE2 (CMakeLists.txt says
// why), and a processor without it would stop on an illegal instruction
// somewhere in the run.  This file is built without SSE, and its check
// runs first of the program's code: from .preinit_array, which the C
// library calls before any constructor.  On a processor without SSE2 it
// stops the program at once, with a message and a status of its own.
#include <cpuid.h>
#include <unistd.h>

#include "exit_status.h"

namespace {

void stop_without_sse2(int, char**, char**) {
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (edx & bit_SSE2) != 0) return;
    // write and _exit: nothing of the C++ run-time, which is not yet set up.
    static constexpr char message[] = "This program needs a processor with SSE2.\n";
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(choicegen::EXIT_NO_SSE2);
}

[[gnu::used, gnu::section(".preinit_array")]] void (*run_first)(int, char**, char**) = stop_without_sse2;

}  // namespace
