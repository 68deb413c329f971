/* Runs a program under ptrace and, when it exits, tells on standard error
 * (the program's output stays on standard output) what the benchmark
 * cannot read from outside:
 *
 *   traced_run PROGRAM ARGS...      peak RSS in KiB: VmHWM, read from
 *                                   /proc/PID/status at the exit stop, while
 *                                   the program's memory is still there
 *   traced_run -s PROGRAM ARGS...   also the instructions it ran, counted by
 *                                   single-stepping it on this processor
 *
 * wait4's ru_maxrss (GNU time's %M) is no use for a small program: it keeps
 * the peak of the process before its exec, the copy of the parent.  VmHWM
 * belongs to the new program's memory alone.
 *
 * With -s, the count is split at main (found as the first argument of the
 * first call made from the program's entry point, as _start passes it to
 * the C library's start), and each call made by that first callee, the C
 * library's start, is listed with its offset from the program's load
 * address and its steps, callees included; its own steps are listed as
 * "self".  A REP-prefixed instruction counts once per repetition.  x86-64
 * only: the calls are told by the stack pointer and the return address. */
#define _GNU_SOURCE
#include <elf.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

static unsigned long auxv_value(pid_t pid, unsigned long type) {
    char path[64];
    unsigned long pair[2], value = 0;
    FILE *file;
    snprintf(path, sizeof path, "/proc/%d/auxv", (int)pid);
    file = fopen(path, "rb");
    if (file == NULL) return 0;
    while (fread(pair, sizeof pair, 1, file) == 1 && pair[0] != AT_NULL)
        if (pair[0] == type) value = pair[1];
    fclose(file);
    return value;
}

static unsigned long peak_kib(pid_t pid) {
    char path[64], line[256];
    unsigned long kib = 0;
    FILE *file;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    file = fopen(path, "r");
    if (file == NULL) return 0;
    while (fgets(line, sizeof line, file) != NULL)
        if (sscanf(line, "VmHWM: %lu kB", &kib) == 1) break;
    fclose(file);
    return kib;
}

/* The entry point the file names, so that the load address is the entry
 * the kernel reports less this (0 for a program that is not PIE). */
static unsigned long file_entry(const char *program) {
    Elf64_Ehdr header;
    FILE *file = fopen(program, "rb");
    if (file == NULL || fread(&header, sizeof header, 1, file) != 1) {
        fprintf(stderr, "traced_run: can't read %s\n", program);
        exit(2);
    }
    fclose(file);
    return header.e_entry;
}

struct frame {
    unsigned long stack, callee, start;
};

int main(int argc, char **argv) {
    int step_mode = argc > 1 && strcmp(argv[1], "-s") == 0;
    char **command = argv + 1 + step_mode;
    struct frame frames[4096];
    size_t depth = 0;
    unsigned long steps = 0, self = 0, base, entry, main_address = 0, main_start = 0, main_end = 0;
    unsigned long prev_pc = 0, prev_sp = 0;
    int status;
    pid_t pid;

    if (command[0] == NULL) {
        fprintf(stderr, "Usage: traced_run [-s] PROGRAM ARGS...\n");
        return 2;
    }
    pid = fork();
    if (pid == 0) {
        ptrace(PTRACE_TRACEME, 0, NULL, NULL);
        execv(command[0], command);
        _exit(127);
    }
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return 2; /* the exec stop */
    ptrace(PTRACE_SETOPTIONS, pid, NULL, (void *)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
    entry = auxv_value(pid, AT_ENTRY);
    base = entry - file_entry(command[0]);

    for (;;) {
        struct user_regs_struct regs;
        size_t depth_before = depth;
        if (ptrace(step_mode ? PTRACE_SINGLESTEP : PTRACE_CONT, pid, NULL, NULL) != 0) return 2;
        if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
            fprintf(stderr, "traced_run: the program ended before its exit stop\n");
            return 2;
        }
        if (status >> 8 == (SIGTRAP | PTRACE_EVENT_EXIT << 8)) break;
        if (!step_mode) continue;
        ++steps; /* the instruction belongs to the function that was running */
        if (depth_before == 1) ++self;
        ptrace(PTRACE_GETREGS, pid, NULL, &regs);
        /* A call: the stack grew by one word that holds an address just
         * after the instruction before, and control went elsewhere. */
        if (regs.rsp == prev_sp - 8 && depth < sizeof frames / sizeof frames[0]) {
            unsigned long word;
            errno = 0;
            word = (unsigned long)ptrace(PTRACE_PEEKDATA, pid, (void *)regs.rsp, NULL);
            if (errno == 0 && word > prev_pc && word <= prev_pc + 15 && regs.rip != word) {
                if (depth == 0 && main_address == 0 && prev_pc >= entry && prev_pc < entry + 64)
                    main_address = regs.rdi;
                frames[depth].stack = regs.rsp;
                frames[depth].callee = regs.rip;
                frames[depth].start = steps;
                ++depth;
            }
        }
        /* A return (or a jump out of frames): the stack is above the frame. */
        while (depth > 0 && regs.rsp > frames[depth - 1].stack) {
            --depth;
            if (depth == 1) fprintf(stderr, "call %#lx %lu\n", frames[1].callee - base, steps - frames[1].start);
            if (frames[depth].callee == main_address && main_end == 0) main_end = steps;
        }
        if (main_start == 0 && main_address != 0 && regs.rip == main_address) main_start = steps;
        prev_pc = regs.rip;
        prev_sp = regs.rsp;
    }
    if (step_mode) {
        ++steps; /* the exit call itself */
        if (depth > 1) fprintf(stderr, "call %#lx %lu\n", frames[1].callee - base, steps - frames[1].start);
        fprintf(stderr, "self %lu\nmain %#lx\ninstructions %lu\nbefore_main %lu\nin_main %lu\n", self,
                main_address - base, steps, main_start, main_end - main_start);
    }
    fprintf(stderr, "peak_rss_kib %lu\n", peak_kib(pid));
    ptrace(PTRACE_CONT, pid, NULL, NULL);
    waitpid(pid, &status, 0);
    return 0;
}
