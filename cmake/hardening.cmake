# The protections a distribution's own build gives every program, for the
# target being built: each flag is tried with the target's own compiler
# and linker, and used where they take it, so that a new target, or a
# distributor's plain toolchain, gets what it offers without a list here.
# What each target's program must carry is cmake/protections.tsv,
# which the protection test (tests/built/protections.sh) reads.
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# Each check links a small program with the flag, so a flag the compiler
# takes but the target's libraries can't back (the stack protector
# without libssp, static-pie without rcrt1.o) is not used.
# CHECK: flags of the check alone.  One with no COMPILE or LINK flags is
# a check alone, whose use is decided after it (fortify's, below).
function(choicegen_try_protection name)  # NAME [CHECK flags...] [COMPILE flags...] [LINK flags...]
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "CHECK;COMPILE;LINK")
    # -Werror: clang only warns of a flag for another processor.
    set(CMAKE_REQUIRED_FLAGS -Werror ${arg_CHECK} ${arg_COMPILE})
    list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
    # Linked as every program of the target is (CMakeLists.txt).
    set(CMAKE_REQUIRED_LINK_OPTIONS ${CHOICEGEN_TARGET_LINK_OPTIONS} ${arg_LINK})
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
        add_compile_options(${arg_COMPILE})
        add_link_options(${arg_LINK})
    else()
        message(CHECK_FAIL "not offered")
    endif()
endfunction()

# choicegen_compile_holds(OUT CONFIG CONDITION): whether CONDITION, a
# preprocessor condition, holds in a compile of the configuration CONFIG
# with the flags the build gives it (CMAKE_CXX_FLAGS and the
# configuration's own, the caller's included).  Tried at every configure,
# so that new flags are never judged by old results.
function(choicegen_compile_holds out config condition)
    set(CMAKE_TRY_COMPILE_CONFIGURATION ${config})
    set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
    try_compile(holds SOURCE_FROM_CONTENT holds.cc
                "#include <cstdio>\n#if !(${condition})\n#error\n#endif\nint main() {}\n" NO_CACHE)
    set(${out} ${holds} PARENT_SCOPE)
endfunction()

# The configurations of this build: the one CMAKE_BUILD_TYPE names (none
# at all is "None": the common flags alone), or each of a multi-config
# generator's.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(multi_config)
    set(CHOICEGEN_CONFIGS ${CMAKE_CONFIGURATION_TYPES})
elseif(CMAKE_BUILD_TYPE)
    set(CHOICEGEN_CONFIGS ${CMAKE_BUILD_TYPE})
else()
    set(CHOICEGEN_CONFIGS None)
endif()
# Those whose compile optimises, as the compiler sees its flags: fortified
# calls exist only there.
set(CHOICEGEN_OPTIMISED_CONFIGS "")
foreach(config IN LISTS CHOICEGEN_CONFIGS)
    choicegen_compile_holds(optimised ${config} "defined(__OPTIMIZE__)")
    if(optimised)
        list(APPEND CHOICEGEN_OPTIMISED_CONFIGS ${config})
    endif()
endforeach()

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
        # A compiler whose link of -static-pie doesn't know that start-up
        # (Alpha's) makes a dynamically linked program of it, and the link
        # succeeds: without the file, no static-pie.
        # Asked as the link asks: in the sysroot, with the start files the
        # toolchain names (cmake/linux-gnu.cmake's -B).
        separate_arguments(start_files UNIX_COMMAND "${CMAKE_CXX_STANDARD_LIBRARIES}")
        if(CMAKE_SYSROOT)
            list(APPEND start_files --sysroot=${CMAKE_SYSROOT})
        endif()
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${start_files} -print-file-name=rcrt1.o
                        OUTPUT_VARIABLE rcrt1 OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(IS_ABSOLUTE "${rcrt1}")
            choicegen_try_protection(pie COMPILE -fPIE LINK -static-pie)
        else()
            message(STATUS "Protection pie - not offered (no rcrt1.o)")
        endif()
        if(NOT CHOICEGEN_OFFERS_pie)
            add_link_options(-static)
        endif()
    else()
        choicegen_try_protection(pie COMPILE -fPIE LINK -pie)
    endif()
endif()

# The canary is checked by a function of the C library (mingw-w64: libssp),
# which the compiler adds when it links with the flag.
choicegen_try_protection(stack_protector COMPILE -fstack-protector-strong LINK -fstack-protector-strong)

# Fortified calls: a level the build's own flags set (a distribution's
# -D_FORTIFY_SOURCE=3, a compiler that defines one itself) is kept as it
# is; where they set none and the compile optimises, the project's own
# level.  mingw-w64's fortified calls are in libssp, which the stack
# protector's flag links in.
if(CHOICEGEN_OFFERS_stack_protector)
    set(canary -fstack-protector-strong)
endif()
choicegen_try_protection(fortify CHECK -O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -DCHOICEGEN_CHECK_FORTIFIED ${canary})
foreach(config IN LISTS CHOICEGEN_CONFIGS)
    message(CHECK_START "Fortified calls in a ${config} build")
    choicegen_compile_holds(defined ${config} "defined(_FORTIFY_SOURCE)")
    if(defined)
        set(level 0)
        foreach(try 1 2 3)
            choicegen_compile_holds(at ${config} "__USE_FORTIFY_LEVEL == ${try} || __MINGW_FORTIFY_LEVEL == ${try}")
            if(at)
                set(level ${try})
            endif()
        endforeach()
        if(level GREATER 0)
            message(CHECK_PASS "level ${level}, as the build's own flags define _FORTIFY_SOURCE")
        else()
            message(CHECK_FAIL "none: the build's own flags define _FORTIFY_SOURCE, at no level here")
        endif()
    elseif(NOT CHOICEGEN_OFFERS_fortify)
        message(CHECK_FAIL "none: the C library has none")
    elseif(NOT config IN_LIST CHOICEGEN_OPTIMISED_CONFIGS)
        message(CHECK_FAIL "none: the compile does not optimise")
    # A sanitizer checks those calls itself, and misses what a fortified
    # one hides from it: the fuzz targets and sanitizer builds go without.
    elseif(CHOICEGEN_FUZZ OR CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
        message(CHECK_FAIL "none: a sanitizer checks those calls")
    elseif(multi_config)
        add_compile_definitions($<$<CONFIG:${config}>:_FORTIFY_SOURCE=2>)
        message(CHECK_PASS "level 2, added")
    else()
        add_compile_definitions(_FORTIFY_SOURCE=2)
        message(CHECK_PASS "level 2, added")
    endif()
endforeach()
# Stack-clash probes are ordinary instructions, only in functions with a
# frame of a page or more.
choicegen_try_protection(stack_clash COMPILE -fstack-clash-protection)
if(WIN32)
    # ASLR (with the whole 64-bit address space, where there is one) and a
    # data execution prevention the program is marked as compatible with.
    choicegen_try_protection(dynamic_base LINK LINKER:--dynamicbase)
    choicegen_try_protection(high_entropy_va LINK LINKER:--high-entropy-va)
    choicegen_try_protection(nx_compat LINK LINKER:--nxcompat)
elseif(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    # Control-flow protection: x86's (end-branch marks, shadow stack) and
    # ARM's (branch targets, return-address signing); each compiler takes
    # only its own processor's.  Windows has a shadow stack of its own
    # (not in mingw-w64's linker yet).
    choicegen_try_protection(cf_protection COMPILE -fcf-protection)
    choicegen_try_protection(branch_protection COMPILE -mbranch-protection=standard)
    # Relocations applied at start, then made read-only; a stack that does
    # not execute.
    choicegen_try_protection(relro LINK LINKER:-z,relro,-z,now)
    choicegen_try_protection(noexecstack LINK LINKER:-z,noexecstack)
endif()
