#include "numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "oracles/double_bits.h"
#include "oracles/reference.h"

namespace choicegen {
namespace {

using testing::bits;

struct ParseCase {
    const char* text;
    double expected;
};

// Bit-for-bit, so that -0 and 0 differ.
void expect_parses(const ParseCase& c) {
    double got = parse_weight(c.text);
    EXPECT_EQ(bits(got), bits(c.expected)) << '"' << c.text << "\" gave " << got;
}

TEST(ParseWeight, SyntaxOfANumber) {
    const ParseCase cases[] = {
        {"3", 3},
        {"+3", 3},
        {"-1.5e1", -15},
        {"12abc", 12},
        {"1e", 1},
        {"1e+", 1},
        {"1E-", 1},
        {"2e2x", 200},
        {".5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"+.e1", 0},
        {"0x10", 0},
        {"inf", 0},
        {"nan", 0},
        {"-infinity", 0},
        {"", 0},
        {"pear 4", 0},
        {" \t\r\n\v\f7 x", 7},
        {"1.2.3", 1.2},
        {"00012.5000", 12.5},
        {"12345678901234567891..", 12345678901234567891.0},  // the second point is no digit's
        {"1e0003", 1000},
        {"5e-1", 0.5},
        {"1,5", 1},
        // Zeros before the digits count for nothing, however many.
        {"0000000000000000000000012.5", 12.5},
        {"0.000000000000000000000125", 1.25e-22},
        {"000000000000000000001e-320", 1e-320},
        {"0000000000000000000001e308", 1e308},  // not 10^329, however many zeros stand before the 1
        {"0.001e311", 1e308},                   // nor zeros after a point
        {"00000000000000000015", 15},           // 20 digits, of which the first 19 alone are not the value
    };
    for (const ParseCase& c : cases) expect_parses(c);
}

#ifdef CHOICEGEN_EXPLANATION
// How much of a text the number parse_weight reads takes, for the page's
// explanation: white space and a sign before it, an exponent without
// digits after it.
TEST(NumberLength, WhatParseWeightReads) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {
        {"3 red", 1}, {" \t-1.5e3x", 8}, {"1e", 2}, {"1E+", 3}, {"2e2x", 3}, {"0x10", 1}, {".5", 2}, {"5.", 2},
        {"1,5", 1},   {"apple", 0},      {"+", 0},  {".", 0},   {"inf", 0},  {"", 0},     {"  ", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(number_length(c.text), c.length) << '"' << c.text << '"';
}
#endif

TEST(ParseWeight, EndsWhereItsTextEnds) {
    // A piece is a view of the input buffer: what follows it there, the
    // next piece's first bytes, is not of its number.  Each text here
    // gives another double with them.
    const struct {
        std::string text, next;
    } cases[] = {
        {"9007199254740993", "5"},           // a tie, which one more digit lifts
        {"9007199254740993.0", "5"},         // in the fraction
        {"9007199254740993.", "5"},          // after the point
        {"1", "e5"},                         // an exponent
        {"1e1", "5"},                        // the exponent's digits
        {std::string(100, '1') + "5", "0"},  // a whole piece's digits, and trailing zeros looked for
    };
    for (const auto& c : cases) {
        std::string buffer = c.text + c.next;
        EXPECT_EQ(bits(parse_weight(std::string_view(buffer.data(), c.text.size()))), bits(reference::parse(c.text)))
            << '"' << c.text << "\" then \"" << c.next << '"';
        EXPECT_NE(bits(reference::parse(c.text)), bits(reference::parse(buffer))) << buffer;
    }
    // Nor is what stands before it, the last piece's last bytes: a cut
    // piece may end in a digit or a point.
    const struct {
        std::string before, text;
    } after_cuts[] = {
        {"0", "00000000000000000000"}, {"0", "15e30"}, {".", "15e30"}, {"0", "0.5e30"}, {".", ".5e30"},
    };
    for (const auto& c : after_cuts) {
        std::string buffer = c.before + c.text;
        EXPECT_EQ(bits(parse_weight(std::string_view(buffer.data() + c.before.size(), c.text.size()))),
                  bits(reference::parse(c.text)))
            << '"' << c.before << "\" then \"" << c.text << '"';
    }
}

TEST(ParseWeight, SignedZerosAndInfinities) {
    const ParseCase cases[] = {
        {"-0", -0.0},
        {"-0.000e5", -0.0},
        {"0e999999999999", 0.0},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e99999999999999999999", HUGE_VAL},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"-1e-99999999999999999999", -0.0},
        // Exponents that a 16-, 32- or 64-bit count would wrap to 0 or 1.
        {"1e65536", HUGE_VAL},
        {"-1e-65536", -0.0},
        {"1e65537", HUGE_VAL},
        {"1e4294967296", HUGE_VAL},
        {"1e-4294967297", 0.0},
        {"1e18446744073709551616", HUGE_VAL},
        {"-00000000000000000000000.000", -0.0},
        {"0.00000000000000000000e999", 0.0},
    };
    for (const ParseCase& c : cases) expect_parses(c);
}

TEST(ParseWeight, HalfwayCasesGoTowardZero) {
    const ParseCase cases[] = {
        // Ties that rounding to even sends away from zero.
        {"9007199254740995", 9007199254740994.0},
        {"-9007199254740995", -9007199254740994.0},
        {"2251799813685251e1", 22517998136852508.0},  // a fast path rounds this to even
        {"1801439850948199e1", 18014398509481988.0},  // its digits times 5 need 54 bits, times 4 not
        {"360287970189643e2", 36028797018964296.0},   // and times 25, times 16 not
        {"22517998136852510.000000", 22517998136852508.0},
        {"9007199254740995e0", 9007199254740994.0},
        {"0.9007199254740995e16", 9007199254740994.0},
        // A tie where even is toward zero anyway.
        {"9007199254740993", 9007199254740992.0},
        // Just above a tie goes up, however far out the extra digit is.
        {"9007199254740995.0000000000000000000000000000001", 9007199254740996.0},
        {"9007199254740993.00000000000000000000000000000000000000000000000000000000001", 9007199254740994.0},
        // Halfway between the two doubles nearest 2^-1.
        {"0.50000000000000005551115123125782702118158340454101562", 0.5},
        {"0.500000000000000055511151231257827021181583404541015625", 0.5},
        {"0.500000000000000055511151231257827021181583404541015626", 0.5000000000000001},
    };
    for (const ParseCase& c : cases) expect_parses(c);
}

TEST(ParseWeight, EdgesOfTheDoubleRange) {
    const ParseCase cases[] = {
        {"1.7976931348623157e308", DBL_MAX},
        {"1.7976931348623158e308", DBL_MAX},  // below the midpoint to 2^1024
        {"1.7976931348623159e308", HUGE_VAL},
        {"1.7976931348623162e308", HUGE_VAL},  // 2^1024 and a step: no NaN's bits
        {"2.2250738585072014e-308", DBL_MIN},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.4703282292062328e-324", 4.9406564584124654e-324},  // above half the smallest
        {"2.4703282292062327e-324", 0.0},                      // below it
        {"-1e-310", -1e-310},
        {"1e23", 1e23},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const ParseCase& c : cases) expect_parses(c);
}

TEST(ParseWeight, AgreesWithCorrectRoundingAwayFromTies) {
    // Random 17-digit texts are never ties; the C library rounds them
    // correctly too.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        char text[64];
        int exponent = static_cast<int>(state >> 54) % 680 - 345;
        if (exponent == 0) exponent = 1;  // 17-digit odd integers below 2^54 are ties
        std::snprintf(text, sizeof text, "%llu7e%d", static_cast<unsigned long long>(state >> 8) % 10000000000000000ULL,
                      exponent);
        EXPECT_EQ(bits(parse_weight(text)), bits(std::strtod(text, nullptr))) << text;
    }
}

struct WholeCase {
    double value;
    std::string expected;
};

TEST(FormatWhole, RoundsHalvesAwayFromZero) {
    const WholeCase cases[] = {
        {0.0, "0"},    {-0.0, "-0"},    {0.5, "1"},
        {1.5, "2"},    {2.5, "3"},      {-2.5, "-3"},
        {-0.25, "-0"}, {-0.5, "-1"},    {0.49999999999999994, "0"},
        {6, "6"},      {-7, "-7"},      {4503599627370495.5, "4503599627370496"},
        {1e-320, "0"}, {-1e-320, "-0"}, {99999999999999984.0, "99999999999999984"},
    };
    for (const WholeCase& c : cases) {
        char out[WHOLE_SIZE];
        EXPECT_EQ(std::string(out, format_whole(c.value, out)), c.expected) << c.value;
    }
}

TEST(FormatWhole, SeventeenDigitsFromTenToTheSeventeen) {
    const WholeCase cases[] = {
        {1e17, "100000000000000000"},
        {1152921504606846976.0, "1152921504606847000"},  // 2^60
        {-1152921504606846976.0, "-1152921504606847000"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e300, "10000000000000001" + std::string(284, '0')},
        {1e98, "1" + std::string(98, '0')},  // 99999999999999999769... carries into a new digit
    };
    for (const WholeCase& c : cases) {
        char out[WHOLE_SIZE];
        EXPECT_EQ(std::string(out, format_whole(c.value, out)), c.expected) << c.value;
    }
    char out[WHOLE_SIZE];
    EXPECT_EQ(std::string(out, format_whole(DBL_MAX, out)), "17976931348623157" + std::string(292, '0'));
}

TEST(FormatWhole, NotFinite) {
    char out[WHOLE_SIZE];
    EXPECT_EQ(std::string(out, format_whole(HUGE_VAL, out)), "inf");
    EXPECT_EQ(std::string(out, format_whole(-HUGE_VAL, out)), "-inf");
    EXPECT_EQ(std::string(out, format_whole(std::nan(""), out)), "nan");
    EXPECT_EQ(std::string(out, format_whole(-std::nan(""), out)), "nan");
}

}  // namespace
}  // namespace choicegen
