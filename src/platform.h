// What differs between platforms, kept in one place.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>

// The header's clock goes on past 2038 wherever the C library offers a
// 64-bit time_t: 64-bit targets, Windows (mingw-w64 on 32-bit with
// __MINGW_USE_VC2005_COMPAT), wasi-libc, glibc from 2.34 (with _TIME_BITS=64); the
// build asks for it on each.
#if UINTPTR_MAX > 0xFFFFFFFFu || defined(_WIN32) || defined(__wasi__) || \
    (defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34)))
static_assert(sizeof(std::time_t) >= 8, "time_t must be 64 bits: the clock would stop in 2038");
#endif

namespace choicegen {

// A command-line argument as the C run-time gives it: on Windows the
// wide form (wmain), which holds every character of a name, elsewhere the
// bytes given.
#ifdef _WIN32
using ArgumentChar = wchar_t;
#else
using ArgumentChar = char;
#endif

// The two arguments the header and the messages show: argv[0] and argv[1].
enum class Shown { program = 0, list = 1 };

// The narrow form of the argument shown, as the header and the messages
// write it: on Windows its characters in the ANSI code page, made from
// the very argument the program works with (never from a split of its
// own), elsewhere the argument itself.  Each keeps a place of its own.
const char* narrow_argument(ArgumentChar* const* argv, Shown shown);

// Opens the weight list that argument names for reading as bytes: the
// text rules are the program's own, the same everywhere.  Null when it
// can't be opened or is a directory (which some systems open and only
// fail to read).
std::FILE* open_weight_list(const ArgumentChar* argument);

// The system's reason (an errno value) for a call that has just failed.
// A failure that sets none is told as an input/output error: a reason of
// 0 would read as no failure at all ("Success").
inline int failure_reason() { return errno != 0 ? errno : EIO; }

// The same for a write that has just failed.  On Windows a pipe whose
// reader has gone fails it with an error that the C run-time tells as
// EINVAL ("Invalid argument"): it is told as EPIPE, the broken pipe it
// is, as Linux tells it where SIGPIPE does not end the program.
int write_failure_reason();

// The calendar time now, in seconds since 1970 UTC, as std::time gives
// it.  WASI's clock is unsigned nanoseconds, which its C library's time()
// takes as they are: a host's clock before 1970 comes as their two's
// complement (what a signed 64-bit count of that moment holds), and is
// read so here, rounded down to its second as on Linux.
std::time_t current_time();

// The local date and time of t, as std::localtime gives it: in the zone
// of the C library's own setting (TZ, or the system's zone).  Under WASI,
// whose C library knows UTC alone, TZ is read as a fixed offset from UTC
// ("UTC-09:00" is nine hours east), which whoever starts the program
// hands it for the moment of the run; without one the time is UTC.
std::tm* local_time(std::time_t t);

}  // namespace choicegen
