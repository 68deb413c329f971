// The program's exit statuses, each a failure of its own.
#pragma once

namespace choicegen {

constexpr int EXIT_USAGE = 1022;        // no weight list named
constexpr int EXIT_OPEN_FAILED = 102;   // the weight list can't be opened
constexpr int EXIT_LIST_CUT = 103;      // more entries than the table holds
constexpr int EXIT_READ_FAILED = 104;   // reading the weight list failed
constexpr int EXIT_WRITE_FAILED = 105;  // the choice script could not be written
// The 32-bit x86 program, built for SSE2, on a processor without it: the
// check before any of the program's code runs (sse2_check.cc).
constexpr int EXIT_NO_SSE2 = 106;

}  // namespace choicegen
