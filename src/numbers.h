// The number rules of the weight list and the choice script: a weight's
// decimal text to a double, and a double to its whole-number text.
#pragma once

#include <cstddef>
#include <string_view>

namespace choicegen {

// The number at the start of text, a piece of the weight list (at most
// PIECE_SIZE - 1 characters), after any white space: an optional sign,
// digits with an optional decimal point (at least one digit), and an
// optional exponent.  Converted to the nearest double, every digit
// counting, an exact halfway case going toward zero.  0 when text does not
// begin with a number.
double parse_weight(std::string_view text);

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
