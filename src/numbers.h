// The number rules of the weight list and the choice script: a weight's
// decimal text to a double, a double to its whole-number text, and the
// check, as it is built, that sums round to double.
#pragma once

#include <cfloat>
#include <cstddef>
#include <string_view>

// Every sum is rounded to a double before the next addition: the reader's
// total, the writer's running total, the total plus 1 and plus 2, and the
// fast path of the conversion here, in the files that include this one.
// Arithmetic kept wider than double (the x87 unit of 32-bit x86, which the
// build replaces with SSE2; the 68881 of m68k, which it replaces with the
// 68040's instructions) would give other thresholds.  So is its exponent:
// the 68040 rounds a sum to 53 bits in a register of the 68881's range,
// where a sum past the largest double stays finite and may come back,
// until it is stored (-ffloat-store stores each one).  The compiler tells
// the precision, checked here; the range shows only when a sum runs, and
// the tests check it.  The errors name what the build needs for its
// processor.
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

// The number at the start of text, a piece of the weight list (at most
// PIECE_SIZE - 1 characters), after any white space: an optional sign,
// digits with an optional decimal point (at least one digit), and an
// optional exponent.  Converted to the nearest double, every digit
// counting, an exact halfway case going toward zero.  0 when text does not
// begin with a number.
double parse_weight(std::string_view text);

#ifdef CHOICEGEN_EXPLANATION
// How much of text the number parse_weight reads takes, the white space
// before it and its sign included; 0 when text does not begin with one.
// For the page's explanation of a list (src/explanation.h): the program
// itself has no use for it.
std::size_t number_length(std::string_view text);
#endif

// Room for any double written whole: a sign and the 309 digits of the
// largest.
constexpr std::size_t WHOLE_SIZE = 310;

// Writes value as a whole number into out (WHOLE_SIZE bytes, no zero is
// added) and returns the length.  Below 10^17 the nearest whole number,
// halves away from zero; from 10^17 up, 17 significant digits rounded half
// away from zero, then zeros.  A negative value is signed even when it
// rounds to 0; infinities are "inf" and "-inf", any NaN "nan".
std::size_t format_whole(double value, char* out);

}  // namespace choicegen
