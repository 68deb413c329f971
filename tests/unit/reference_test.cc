// The program's number rules against the exact reference, on the cases
// where a fast conversion goes wrong: ties, their neighbours, long digit
// strings, the ends of the double range, rounding boundaries.
#include "oracles/reference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "choicegen.h"
#include "numbers.h"
#include "oracles/double_bits.h"

namespace choicegen {
namespace {

using testing::bits;
using testing::from_bits;

struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::uint64_t x = state;
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        return x ^ (x >> 33);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }
};

void expect_same_parse(const std::string& text) {
    ASSERT_LE(text.size(), PIECE_SIZE - 1) << text;
    EXPECT_EQ(bits(parse_weight(text)), bits(reference::parse(text))) << text;
}

std::string whole_of(double value) {
    char out[WHOLE_SIZE];
    return std::string(out, format_whole(value, out));
}

TEST(AgainstReference, ReferenceKnowsTheRules) {
    EXPECT_EQ(reference::parse("9007199254740995"), 9007199254740994.0);
    EXPECT_EQ(reference::parse("12abc"), 12.0);
    EXPECT_EQ(reference::parse("1e"), 1.0);
    EXPECT_EQ(reference::parse("0x10"), 0.0);
    EXPECT_EQ(reference::parse("1e999"), HUGE_VAL);
    EXPECT_EQ(reference::whole(2.5), "3");
    EXPECT_EQ(reference::whole(-0.25), "-0");
    EXPECT_EQ(reference::whole(1152921504606846976.0), "1152921504606847000");
    EXPECT_EQ(reference::midpoint_text(1.0), "100000000000000011102230246251565404236316680908203125e-53");
}

TEST(AgainstReference, MidpointsOfAdjacentDoublesAndTheirNeighbours) {
    // Midpoints whose exact text has at most 90 characters, so that it and
    // the texts made from it fit in a piece: doubles from 2^-46 to 2^290
    // (the further from 1, the more digits).
    Random random{1};
    int tested = 0;
    while (tested < 3000) {
        int exponent = static_cast<int>(random.below(342)) - 52;
        double x = std::ldexp(1.0 + static_cast<double>(random.below(1ULL << 52)) / 4503599627370496.0, exponent);
        std::string tie = reference::midpoint_text(x);
        if (tie.size() > 90) continue;
        ++tested;
        double up = std::nextafter(x, HUGE_VAL);
        EXPECT_EQ(parse_weight(tie), x) << tie;
        EXPECT_EQ(parse_weight("-" + tie), -x) << tie;
        EXPECT_EQ(parse_weight(reference::just_above(tie)), up) << tie;
        EXPECT_EQ(parse_weight(reference::just_below(tie)), x) << tie;
        // Padded with zeros, it is still a tie.
        std::size_t e = tie.find('e');
        std::string padded = e == std::string::npos
                                 ? tie + ".000"
                                 : tie.substr(0, e) + "000e-" + std::to_string(std::stoi(tie.substr(e + 2)) + 3);
        EXPECT_EQ(parse_weight(padded), x) << padded;
        expect_same_parse(tie);
        expect_same_parse(reference::just_above(tie));
    }
}

TEST(AgainstReference, EveryExponentAroundTheExactPowersOfTen) {
    // A double holds 10^0 to 10^22 exactly, and digits up to 2^53: one
    // division by such a power is rounded right, and so is one product
    // while the digits times 5^e fit in 53 bits.  Short digit strings,
    // zero among them, with every exponent from -30 to 30 cross each of
    // those bounds both ways.  For each e from 1 to 22, the digits just
    // past the product's bound whose product is a tie that rounding to
    // even sends away from zero (odd, and 3 more than a multiple of 4:
    // 5^e is 1 more), and the largest digits within it.
    std::vector<std::string> digit_strings = {"0", "00", "1", "2", "5", "7", "9", "10", "25", "99", "123"};
    for (const char* digits : {"4503599627370497", "9007199254740992", "9007199254740993", "9007199254740995",
                               "9007199254740997", "18014398509481987", "1234567890123456789", "9999999999999999999",
                               "10000000000000000001", "00000000000000000003"}) {
        digit_strings.push_back(digits);
    }
    constexpr std::uint64_t TWO_53 = std::uint64_t{1} << 53;
    std::uint64_t pow5 = 1;
    for (int e = 1; e <= 22; ++e) {
        pow5 *= 5;
        std::uint64_t tie = TWO_53 / pow5 + 1;
        while (tie % 4 != 3) ++tie;
        ASSERT_GT(tie * pow5, TWO_53);
        ASSERT_LT(tie * pow5, 2 * TWO_53);
        digit_strings.push_back(std::to_string(tie));
        digit_strings.push_back(std::to_string(TWO_53 / pow5));
    }
    for (const std::string& digits : digit_strings) {
        for (int e = -30; e <= 30; ++e) expect_same_parse(digits + "e" + std::to_string(e));
    }
}

TEST(AgainstReference, EveryAlternativeOfTheNumberSyntax) {
    // Each part the syntax names, in each of its spellings, with each of
    // the others: white space or none, a sign or none, digits before the
    // point, the point, digits after it (zeros before and after the
    // others among them), an exponent of each form, one far past what an
    // int holds among them, and what may follow the number.  Beside the
    // white space and the digits, the bytes next to them, which are not.
    const char* const spaces[] = {"", " ", "\t", "\n", "\v", "\f", "\r", " \t\r\n", "\b", "\x0e"};
    const char* const signs[] = {"", "+", "-"};
    const char* const wholes[] = {"", "0", "00", "7", "07", "70", "0070"};
    const char* const points[] = {"", "."};
    const char* const fractions[] = {"", "0", "00", "5", "05", "50", "0050"};
    const char* const exponents[] = {"",
                                     "e",
                                     "E",
                                     "e+",
                                     "E-",
                                     "e0",
                                     "E1",
                                     "e+2",
                                     "e-2",
                                     "e007",
                                     "e-0007",
                                     "e2147483647",
                                     "e-2147483648",
                                     "e2147483648",
                                     "e-2147483649",
                                     "e4294967297",
                                     "e-4294967295",
                                     "e18446744073709551617",
                                     "e-99999999999999999999999"};
    const char* const tails[] = {"", "x", "e", "e5", ".", ".5", "+", "-1", " 5", "\n", "0x1", "/1", ":1"};
    for (const char* sign : signs) {
        for (const char* whole : wholes) {
            for (const char* point : points) {
                for (const char* fraction : fractions) {
                    std::string mantissa = std::string(sign) + whole + point + fraction;
                    for (const char* exponent : exponents) expect_same_parse(mantissa + exponent);
                    for (const char* tail : tails) {
                        expect_same_parse(mantissa + tail);
                        expect_same_parse(mantissa + "e1" + tail);
                    }
                }
            }
        }
    }
    for (const char* space : spaces) {
        for (const char* number : {"", "5", "-5", "+.5e1", ".", "e5", "x"})
            expect_same_parse(space + std::string(number));
    }
}

TEST(AgainstReference, LongDigitStringsAtTheEndsOfTheRange) {
    // The work past the largest double or below the smallest is cut short
    // by the number of digits and the exponent together: every exponent
    // about the ends, for one digit up to as many as a piece holds beside
    // the exponent, so that the cut and the exact work meet at each, and
    // the exact work's big numbers are at their largest.
    for (std::size_t count : {1, 19, 20, 97}) {
        for (char digit : {'1', '9'}) {
            std::string digits(count, digit);
            for (int e = -700; e <= 700; ++e) {
                if (e > -300 && e < 300) continue;
                std::string text = digits + "e" + std::to_string(e);
                if (text.size() <= PIECE_SIZE - 1) expect_same_parse(text);
            }
        }
    }
}

TEST(AgainstReference, RandomDigitStrings) {
    Random random{2};
    for (int i = 0; i < 3000; ++i) {
        std::string text = random.below(2) ? "-" : "";
        std::size_t digits = 1 + random.below(random.below(4) == 0 ? 90 : 20);
        std::size_t point = random.below(digits + 1);
        for (std::size_t d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random.below(10));
        }
        text += "e" + std::to_string(static_cast<int>(random.below(700)) - 350 - static_cast<int>(digits - point));
        expect_same_parse(text);
    }
}

TEST(AgainstReference, EndsOfTheRange) {
    Random random{3};
    const char* stems[] = {"1797693134862315", "2225073858507201", "4940656458412465",
                           "2470328229206232", "1112536929253600", "8988465674311579"};
    const int exponents[] = {308, -308, -324, -324, -308, 307};
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 300; ++i) {
            std::string text = std::string(stems[s]).substr(0, 1) + "." + std::string(stems[s]).substr(1);
            std::size_t more = random.below(70);
            for (std::size_t d = 0; d < more; ++d) text += static_cast<char>('0' + random.below(10));
            text += "e" + std::to_string(exponents[s] + static_cast<int>(random.below(3)) - 1);
            expect_same_parse(text);
        }
    }
    for (std::uint64_t b = 0; b < 200; ++b) {  // the smallest subnormals, written to 17 digits
        char text[40];
        std::snprintf(text, sizeof text, "%.16e", from_bits(b));
        expect_same_parse(text);
    }
}

TEST(AgainstReference, WholeNumbersAtRoundingBoundaries) {
    Random random{4};
    for (int i = 0; i < 2000; ++i) {
        double half = static_cast<double>(random.below(1ULL << (1 + random.below(52)))) + 0.5;
        for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL), -half}) {
            EXPECT_EQ(whole_of(v), reference::whole(v)) << v;
        }
    }
    double v = 1e17;
    for (int i = 0; i < 100; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 200; ++i, v = std::nextafter(v, HUGE_VAL)) EXPECT_EQ(whole_of(v), reference::whole(v)) << v;
    for (int k = 17; k <= 308; ++k) {
        double p = std::pow(10.0, k);
        for (double w : {p, std::nextafter(p, 0.0), std::nextafter(p, HUGE_VAL)}) {
            EXPECT_EQ(whole_of(w), reference::whole(w)) << w;
        }
    }
    EXPECT_EQ(whole_of(DBL_MAX), reference::whole(DBL_MAX));
}

TEST(AgainstReference, WholeNumbersOfEveryLengthFromTenToTheSeventeen) {
    // The first 18 digits come from an estimate of the digits from the
    // bit length: the ends of every binade, against the exact reference.
    for (int length = 57; length <= 1024; ++length) {
        double top = std::ldexp(1.0, length) - std::ldexp(1.0, length - 53), bottom = std::ldexp(1.0, length - 1);
        for (double v : {bottom, top}) {
            EXPECT_EQ(whole_of(v), reference::whole(v)) << length;
        }
    }
}

TEST(AgainstReference, WholeNumbersOfRandomDoubles) {
    Random random{5};
    for (int i = 0; i < 3000; ++i) {
        double v = from_bits(random.next());
        EXPECT_EQ(whole_of(v), reference::whole(v)) << v;
    }
}

}  // namespace
}  // namespace choicegen
