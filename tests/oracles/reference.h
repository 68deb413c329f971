// A slow, exact reference for the number rules, for the tests and the
// fuzz targets only.  It shares no code with the program's numbers: plain
// arbitrary-precision integers, and a binary search over every double.
#pragma once

#include <string>
#include <string_view>

namespace choicegen::reference {

// The weight that text begins with, by the same rules as parse_weight.
double parse(std::string_view text);

// value as a whole number, by the same rules as format_whole.
std::string whole(double value);

// The exact decimal text of the midpoint between the positive finite
// double x and the next one up, as "DIGITS" or "DIGITSe-N".
std::string midpoint_text(double x);

// The same number less one unit in its last digit, followed by a 9: just
// below it.  text is a result of midpoint_text.
std::string just_below(const std::string& text);

// The same number with a 1 behind its last digit: just above it.
std::string just_above(const std::string& text);

}  // namespace choicegen::reference
