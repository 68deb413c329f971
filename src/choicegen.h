// The weight list as read, and the limits and exit statuses of the program.
#pragma once

#include <cerrno>
#include <cfloat>
#include <cstddef>

// Every sum is rounded to a double before the next addition, in the
// number rules' fast path too: arithmetic kept wider than double (the x87
// unit of 32-bit x86, which the build replaces with SSE2; the 68881 of
// m68k, which it replaces with the 68040's instructions) would give other
// thresholds.  So is its exponent: the 68040 rounds a sum to 53 bits in a
// register of the 68881's range, where a sum past the largest double stays
// finite and may come back, until it is stored (-ffloat-store stores each
// one).  The compiler tells the precision, checked here; the range shows
// only when a sum runs, and the tests check it.  The errors name what the
// build needs for its processor.
#if defined(__i386__)
#define CHOICEGEN_DOUBLE_ROUNDING "on 32-bit x86 build with -msse2 -mfpmath=sse"
#elif defined(__m68k__)
#define CHOICEGEN_DOUBLE_ROUNDING "on m68k build with -m68040 -ffloat-store (for the 68040 and 68060)"
#else
#define CHOICEGEN_DOUBLE_ROUNDING "build for a processor (or with a flag) whose sums round to double"
#endif
static_assert(FLT_EVAL_METHOD == 0 || FLT_EVAL_METHOD == 1,
              "double arithmetic must round to double: " CHOICEGEN_DOUBLE_ROUNDING);

namespace choicegen {

constexpr int EXIT_USAGE = 1022;        // no weight list named
constexpr int EXIT_OPEN_FAILED = 102;   // the weight list can't be opened
constexpr int EXIT_LIST_CUT = 103;      // more entries than the table holds
constexpr int EXIT_READ_FAILED = 104;   // reading the weight list failed
constexpr int EXIT_WRITE_FAILED = 105;  // the choice script could not be written
// 106: a program built for SSE2 on a processor without it (sse2_check.cc,
// built without SSE, which can't include this file).

// The system's reason for a call that has just failed.  A failure that
// sets none is told as an input/output error: a reason of 0 would read as
// no failure at all ("Success").
inline int failure_reason() { return errno != 0 ? errno : EIO; }

constexpr std::size_t MAX_ENTRIES = 102;
constexpr std::size_t TEXT_SIZE = 48;  // up to 47 characters and a zero
// A piece of the list is a line, newline included, or as much of it as
// PIECE_SIZE - 1 characters hold: a longer line gives several pieces.
constexpr std::size_t PIECE_SIZE = 102;
constexpr std::size_t NAME_SIZE = PIECE_SIZE;

// White space as the minimal default locale has it: space, tab, newline,
// vertical tab, form feed, carriage return.
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One entry: what a piece after the first gives (a long line gives
// several).  A zero byte is an ordinary byte of a text, so the text's
// length is kept beside it.
struct Entry {
    double weight;
    char text[TEXT_SIZE];
    unsigned char length;
};

// Everything the reader leaves for the writer.
struct WeightList {
    char name[NAME_SIZE];  // the choice variable
    std::size_t name_length;
    Entry entries[MAX_ENTRIES];  // the entry table, in file order
    int count;
    double total;  // summed in file order
};

}  // namespace choicegen
