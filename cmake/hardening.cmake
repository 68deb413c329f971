# The protections a distribution's own build gives every program, for the
# target being built: each flag is tried with the target's own compiler
# and linker, and used where they take it, so that a new target, or a
# distributor's plain toolchain, gets what it offers without a list here.
#
# It leaves CHOICEGEN_PROTECTIONS: what the shipped program must carry,
# read back from it by the protection test (tests/protections.sh), so that
# the flags chosen and the test's expectations come from the same checks.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

set(CHOICEGEN_PROTECTIONS "")

# Each check links a small program with the flag, so a flag the compiler
# takes but the target's libraries can't back (the stack protector
# without libssp, static-pie without rcrt1.o) is not used.
# OPTIMISED: a protection that exists only where the compiler optimises,
# for the configurations that do; UNREADABLE: one that leaves no mark in
# the program to read back; CHECK: flags of the check alone.
function(choicegen_protection name)  # NAME [OPTIMISED] [UNREADABLE] [CHECK flags...] [COMPILE flags...] [LINK flags...]
    cmake_parse_arguments(PARSE_ARGV 1 arg "OPTIMISED;UNREADABLE" "" "CHECK;COMPILE;LINK")
    # -Werror: clang only warns of a flag for another processor.
    set(CMAKE_REQUIRED_FLAGS -Werror ${arg_CHECK} ${arg_COMPILE})
    list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${arg_LINK})
    set(CMAKE_REQUIRED_QUIET ON)
    message(CHECK_START "Protection ${name}")
    # The calls the stack protector and the fortified calls guard: an array
    # on the stack, and copies whose size is known only at run time.
    # A C library without fortified calls takes the fortify flag and
    # ignores it: that check asks for the library's own mark of them.
    check_cxx_source_compiles([[
        #include <cstdio>
        #include <cstring>
        #if defined(CHOICEGEN_CHECK_FORTIFIED) && !(__USE_FORTIFY_LEVEL > 0 || __MINGW_FORTIFY_LEVEL > 0)
        #error "no fortified calls in this C library"
        #endif
        int main(int argc, char** argv) {
            char line[64];
            std::memcpy(line, argv[0], std::strlen(argv[0]) % sizeof line);
            return std::fgets(line, argc * 8, stdin) != nullptr;
        }]] CHOICEGEN_OFFERS_${name})
    if(CHOICEGEN_OFFERS_${name})
        message(CHECK_PASS "offered")
        if(arg_OPTIMISED)
            set(optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
            list(TRANSFORM arg_COMPILE REPLACE "^(.+)$" "$<${optimised}:\\1>")
            set(name $<${optimised}:${name}>)
        endif()
        add_compile_options(${arg_COMPILE})
        add_link_options(${arg_LINK})
        if(NOT arg_UNREADABLE)
            set(CHOICEGEN_PROTECTIONS ${CHOICEGEN_PROTECTIONS} ${name} PARENT_SCOPE)
        endif()
    else()
        message(CHECK_FAIL "not offered")
    endif()
endfunction()

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    message(WARNING "No protection flags are known for ${CMAKE_CXX_COMPILER_ID}")
    return()
endif()

# Position independence: static-pie where the C library has its start-up
# for it (rcrt1.o), plain static where it has not; -pie for a program
# linked to shared libraries.  A Windows program's address is randomised
# by the PE flags below instead.
if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    if(CHOICEGEN_STATIC)
        choicegen_protection(pie COMPILE -fPIE LINK -static-pie)
        if(NOT CHOICEGEN_OFFERS_pie)
            add_link_options(-static)
        endif()
    else()
        choicegen_protection(pie COMPILE -fPIE LINK -pie)
    endif()
endif()

# The canary is checked by a function of the C library (mingw-w64: libssp),
# which the compiler adds when it links with the flag.
choicegen_protection(stack_protector COMPILE -fstack-protector-strong LINK -fstack-protector-strong)
# Fortified calls exist only where the compiler sees the sizes, that is
# when it optimises.  -U first: a toolchain that sets a level of its own
# would warn of the new one.
# mingw-w64's fortified calls are in libssp, which the stack protector's
# flag links in.
if(CHOICEGEN_OFFERS_stack_protector)
    set(canary -fstack-protector-strong)
endif()
# A sanitizer checks those calls itself, and misses what a fortified one
# hides from it: the fuzz targets and sanitizer builds go without.
if(NOT CHOICEGEN_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
    choicegen_protection(fortify OPTIMISED CHECK -O2 -DCHOICEGEN_CHECK_FORTIFIED ${canary}
                         COMPILE -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
endif()
# Stack-clash probes are ordinary instructions, only in functions with a
# frame of a page or more.
choicegen_protection(stack_clash UNREADABLE COMPILE -fstack-clash-protection)
if(WIN32)
    # ASLR (with the whole 64-bit address space, where there is one) and a
    # data execution prevention the program is marked as compatible with.
    choicegen_protection(dynamic_base LINK LINKER:--dynamicbase)
    choicegen_protection(high_entropy_va LINK LINKER:--high-entropy-va)
    choicegen_protection(nx_compat LINK LINKER:--nxcompat)
elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # Control-flow protection: x86's (end-branch marks, shadow stack) and
    # ARM's (branch targets, return-address signing); each compiler takes
    # only its own processor's.  Windows has a shadow stack of its own
    # (not in mingw-w64's linker yet).
    choicegen_protection(cf_protection COMPILE -fcf-protection)
    choicegen_protection(branch_protection COMPILE -mbranch-protection=standard)
    # Relocations applied at start, then made read-only; a stack that does
    # not execute.
    choicegen_protection(relro LINK LINKER:-z,relro,-z,now)
    choicegen_protection(noexecstack LINK LINKER:-z,noexecstack)
endif()
