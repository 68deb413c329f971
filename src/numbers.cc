#include "numbers.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bignum.h"
#include "choicegen.h"

namespace choicegen {

namespace {

// Every digit of a weight stands in its piece, PIECE_SIZE - 1 characters
// at most: the bounds of the exact work follow from it.
constexpr int MAX_DIGITS = PIECE_SIZE - 1;

// Powers of ten that a double holds exactly.
constexpr double EXACT_POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t TWO_53 = std::uint64_t{1} << 53;

// The bits of doubles, handled directly: the exact work needs nothing of
// the maths library.
constexpr int MANTISSA_BITS = 52;
constexpr std::uint64_t HIDDEN_BIT = std::uint64_t{1} << MANTISSA_BITS;
constexpr std::uint64_t INFINITY_BITS = std::uint64_t{2047} << MANTISSA_BITS;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as it stands in the text: the digits from first up to
// digits_end, one past the last (a decimal point among them is passed
// over), times a power of ten.
struct Decimal {
    const char* first;
    const char* digits_end;
    int count;              // digits, zeros before and after the others too
    int exponent;           // of the last digit
    std::uint64_t leading;  // the value of the first 19 digits (of all when fewer)
};

void take_digit(Decimal& number, char c) {
    if (number.count < 19) number.leading = number.leading * 10 + static_cast<unsigned>(c - '0');
    ++number.count;
}

// Parses the number syntax at the start of the text from p to end.
// Returns false when it does not begin with a number.
bool scan_number(const char* p, const char* end, Decimal& number) {
    number.first = p;
    number.count = 0;
    number.leading = 0;
    int exponent = 0;
    for (; p < end && is_digit(*p); ++p) take_digit(number, *p);
    if (p < end && *p == '.') {
        for (++p; p < end && is_digit(*p); ++p, --exponent) take_digit(number, *p);
    }
    if (number.count == 0) return false;
    number.digits_end = p;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponent_negative = false;
        if (p < end && (*p == '+' || *p == '-')) exponent_negative = *p++ == '-';
        int written = 0;
        for (; p < end && is_digit(*p); ++p) {
            if (written < 100000) written = written * 10 + (*p - '0');  // far beyond any double
        }
        exponent += exponent_negative ? -written : written;
    }
    number.exponent = exponent;
    return true;
}

// Rounds q * 2^exponent, with rest telling whether anything lies below q's
// last bit, to a double.  q's top bit is set; from 2^1024 up the value is
// infinity, and it is below 10^309 (2^1027) here.
double round_to_double(std::uint64_t q, int exponent, bool rest) {
    int top = exponent + 63;      // the leading bit's
    if (top < -1075) return 0.0;  // below half the smallest subnormal
    // 53 bits are kept, fewer for a subnormal, whose last bit is 2^-1074.
    int drop = top >= -1022 ? 64 - 53 : -1074 - exponent;  // 11 to 64
    std::uint64_t kept = (q >> 1) >> (drop - 1);
    std::uint64_t dropped = q & (~std::uint64_t{0} >> (64 - drop));
    std::uint64_t half = std::uint64_t{1} << (drop - 1);
    // More than half rounds up; exactly half (a tie) goes toward zero.
    kept += dropped > half || (dropped == half && rest);
    // The exponent field counts up from the subnormals' 2^-1074, and a
    // carry into the hidden bit lands in it; 2^1024 and beyond are infinity.
    std::uint64_t bits = (std::uint64_t(exponent + drop + 1074) << MANTISSA_BITS) + kept;
    if (bits > INFINITY_BITS) bits = INFINITY_BITS;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The exact work, for what a single floating-point operation could round
// wrongly: the significant digits * 10^exponent as a 64-bit q, the
// exponent of its last bit and whether anything lies below it, then
// rounded once.
double convert_exactly(Decimal number) {
    // The significant digits only: zeros before and after them make the
    // work longer, and no value at all is 0.
    while (number.digits_end > number.first && (number.digits_end[-1] == '0' || number.digits_end[-1] == '.')) {
        if (*--number.digits_end == '0') ++number.exponent;
    }
    while (number.first < number.digits_end && (*number.first == '0' || *number.first == '.')) ++number.first;
    if (number.first == number.digits_end) return 0.0;
    int count = 0;
    for (const char* p = number.first; p < number.digits_end; ++p) count += *p != '.';
    // Beyond these the value is above the largest double by more than half
    // a step, or below half the smallest subnormal.
    if (count - 1 + number.exponent >= 309) return HUGE_VAL;
    if (count + number.exponent <= -324) return 0.0;

    // The largest number here: for a decimal exponent of -k, 5^k, where k
    // is below 324 + MAX_DIGITS, times 2^63 (log2(5) < 7/3); for one of 0
    // or more, a value below 10^309, less.  big_divide shifts both by up to
    // two words more.
    static_assert(32 * BIG_WORDS >= (324 + MAX_DIGITS) * 7 / 3 + 63 + 2 * 32, "Big holds the division");
    Big value;
    big_set(value, 0);
    for (const char* p = number.first; p < number.digits_end;) {  // nine digits at a time
        std::uint32_t chunk = 0, scale = 1;
        for (; scale < 1000000000 && p < number.digits_end; ++p) {
            if (*p == '.') continue;
            chunk = chunk * 10 + static_cast<std::uint32_t>(*p - '0');
            scale *= 10;
        }
        big_multiply_add(value, scale, chunk);
    }

    // One division for every case: value * 5^e / 1 or value / 5^k, for a
    // decimal exponent e or -k, times 2^shift for a quotient of 63 or 64
    // bits.
    Big divisor;
    big_set(divisor, 1);
    if (number.exponent >= 0) {
        big_multiply_pow5(value, number.exponent);
    } else {
        big_multiply_pow5(divisor, -number.exponent);
    }
    int shift = 63 + big_bit_length(divisor) - big_bit_length(value);
    if (shift > 0) big_shift_left(value, shift);
    if (shift < 0) big_shift_left(divisor, -shift);
    bool rest;
    std::uint64_t q = big_divide(value, divisor, &rest);
    int exponent = number.exponent - shift;  // of q's last bit: 10^e is 5^e * 2^e
    if (q >> 63 == 0) {
        q <<= 1;  // the new last bit is 0, and rest still tells what lies below
        --exponent;
    }
    return round_to_double(q, exponent, rest);
}

// The number's value, without its sign: one floating-point operation
// where that is exact, the exact work otherwise.
double decimal_to_double(const Decimal& number) {
    int e = number.exponent;
    if (number.count <= 19 && number.leading <= TWO_53) {
        // One correctly rounded operation on exact operands.  A quotient
        // can't be a tie: when it is a binary fraction at all, it has
        // fewer bits than the digits.
        double digits = static_cast<double>(number.leading);
        if (e == 0) return digits;
        if (e < 0 && e >= -22) return digits / EXACT_POW10[-e];
        if (e > 0 && e <= 22) {
            std::uint64_t odd_part = number.leading;  // digits * 5^e, when it fits: then the product is exact
            int i = 0;
            for (; i < e && odd_part <= TWO_53 / 5; ++i) odd_part *= 5;
            if (i == e) return digits * EXACT_POW10[e];
        }
    }
    return convert_exactly(number);
}

}  // namespace

double parse_weight(std::string_view text) {
    assert(text.size() <= static_cast<std::size_t>(MAX_DIGITS));
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && is_white_space(*p)) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    Decimal number;
    if (!scan_number(p, end, number)) return 0.0;
    double value = decimal_to_double(number);
    return negative ? -value : value;
}

#ifdef CHOICEGEN_EXPLANATION
std::size_t number_length(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && is_white_space(*p)) ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    Decimal number;
    if (!scan_number(p, end, number)) return 0;
    // The exponent scan_number takes after the digits, digits or not.
    p = number.digits_end;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) ++p;
        while (p < end && is_digit(*p)) ++p;
    }
    return static_cast<std::size_t>(p - text.data());
}
#endif

namespace {

// The digits of value, written from the last one back.
std::size_t put_unsigned(std::uint64_t value, char* out) {
    std::size_t length = 1;
    for (std::uint64_t rest = value; rest >= 10; rest /= 10) ++length;
    char* p = out + length;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return length;
}

// From 10^17 up: the exact whole value, cut to 17 significant digits with
// a half going away from zero, and zeros for the rest.  Its first 18
// digits are m * 2^e / 10^j, rounded down, for j = digits - 18.
std::size_t put_large(std::uint64_t bits, char* out) {
    std::uint64_t m = (bits & (HIDDEN_BIT - 1)) | HIDDEN_BIT;
    int e = static_cast<int>(bits >> MANTISSA_BITS) - 1075;  // at least 4 here
    // (length - 1) * 78913 >> 18 is floor((length - 1) * log10(2)) for
    // every length of a double's whole value: one less than its digits, or
    // two less.  So j is digits - 18 or digits - 19, and at most e.
    int j = ((52 + e) * 78913 >> 18) - 17;
    if (j < 0) j = 0;  // below 2^57: 18 digits
    Big dividend, divisor;
    big_set(dividend, m);
    big_shift_left(dividend, e - j);
    big_set(divisor, 1);
    big_multiply_pow5(divisor, j);
    bool rest;  // not needed: the 18th digit alone decides

    std::uint64_t first = big_divide(dividend, divisor, &rest);  // 18 or 19 digits: below 2^64
    if (first >= 1000000000000000000) {
        first /= 10;
        ++j;
    }
    // 17 digits, or 18 when nines round up into a new one.
    std::size_t length = put_unsigned((first + 5) / 10, out);
    std::memset(out + length, '0', j + 1);
    // The largest double has 309 digits and keeps them.
    static_assert(WHOLE_SIZE >= 1 + 309, "room for a sign and the digits");
    return length + j + 1;
}

}  // namespace

std::size_t format_whole(double value, char* out) {
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    std::size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        std::memcpy(out + n, "inf", 3);
        return n + 3;
    }
    if (magnitude >= 1e17) {
        std::uint64_t bits;
        std::memcpy(&bits, &magnitude, sizeof bits);
        return n + put_large(bits, out + n);
    }
    // Signed conversions, which most targets make directly (an unsigned one
    // takes a test and a second path on x86): magnitude < 2^57 fits.
    std::int64_t whole = static_cast<std::int64_t>(magnitude);
    if (magnitude - static_cast<double>(whole) >= 0.5) ++whole;  // exact, as magnitude < 2^57
    return n + put_unsigned(static_cast<std::uint64_t>(whole), out + n);
}

}  // namespace choicegen
