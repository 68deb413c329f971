// What differs between platforms, kept in one place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>

// The header's clock goes on past 2038 wherever the C library offers a
// 64-bit time_t: 64-bit targets, Windows (mingw-w64 on 32-bit with
// __MINGW_USE_VC2005_COMPAT), glibc from 2.34 (with _TIME_BITS=64); the
// build asks for it on each.
#if UINTPTR_MAX > 0xFFFFFFFFu || defined(_WIN32) || \
    (defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34)))
static_assert(sizeof(std::time_t) >= 8, "time_t must be 64 bits: the clock would stop in 2038");
#endif

namespace choicegen {

// Opens the weight list that the command line's argument argument_index
// names, path being that argument, for reading as bytes: the text rules
// are the program's own, the same everywhere.  Null when it can't be
// opened or is a directory (which some systems open and only fail to
// read).  On Windows path is the argument in the ANSI code page, which
// may have lost characters: the file is opened by the wide form of the
// same argument.
std::FILE* open_weight_list(const char* path, int argument_index);

}  // namespace choicegen
