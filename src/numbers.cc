#include "numbers.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "bignum.h"
#include "choicegen.h"

namespace choicegen {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that a double holds exactly.
constexpr double EXACT_POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t TWO_53 = std::uint64_t{1} << 53;

// The bits of doubles, handled directly: the exact work needs nothing of
// the maths library.
constexpr int MANTISSA_BITS = 52;
constexpr std::uint64_t HIDDEN_BIT = std::uint64_t{1} << MANTISSA_BITS;

// mantissa * 2^exponent for a mantissa of at most 53 bits, whose value is
// a double or lies beyond the largest one (then infinity).
double make_double(std::uint64_t mantissa, int exponent) {
    if (mantissa == 0) return 0.0;
    while (mantissa < HIDDEN_BIT && exponent > -1074) {
        mantissa <<= 1;
        --exponent;
    }
    if (mantissa >= 2 * HIDDEN_BIT) {
        mantissa >>= 1;  // only a rounding carry gets here: the bit is 0
        ++exponent;
    }
    std::uint64_t bits = mantissa;  // a subnormal: exponent is -1074
    if (mantissa >= HIDDEN_BIT) {
        int biased = exponent + 1075;
        bits = biased >= 2047 ? std::uint64_t{2047} << MANTISSA_BITS
                              : (std::uint64_t(biased) << MANTISSA_BITS) | (mantissa - HIDDEN_BIT);
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A decimal number as its significant digits (no leading or trailing
// zeros) times a power of ten.
struct Decimal {
    char digits[MAX_DIGITS + 1];
    int count;
    int exponent;
};

// Parses the number syntax at the start of text.  Returns false when text
// does not begin with a number.
bool scan_number(std::string_view text, Decimal& number, bool& negative) {
    std::size_t i = 0, n = text.size();
    negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    number.count = 0;
    int exponent = 0;  // of the last digit kept
    bool any_digit = false;
    bool dropped = false;  // a non-zero digit beyond MAX_DIGITS
    bool after_point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c == '.' && !after_point) {
            after_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        any_digit = true;
        if (number.count == 0 && c == '0') {
            if (after_point) --exponent;
        } else if (number.count < MAX_DIGITS) {
            number.digits[number.count++] = c;
            if (after_point) --exponent;
        } else {
            dropped = dropped || c != '0';
            if (!after_point) ++exponent;
        }
    }
    if (!any_digit) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        int written = 0;
        for (; i < n && is_digit(text[i]); ++i) {
            if (written < 100000) written = written * 10 + (text[i] - '0');  // far beyond any double
        }
        exponent += exponent_negative ? -written : written;
    }
    if (dropped) {
        // Only "a little more than the digits kept" matters beyond them.
        number.digits[number.count++] = '1';
        --exponent;
    }
    while (number.count > 0 && number.digits[number.count - 1] == '0') {
        --number.count;
        ++exponent;
    }
    number.exponent = exponent;
    return true;
}

// The exact work: value = digits * 10^exponent, found as a 64-bit q and a
// binary exponent with value = (q + fraction) * 2^binary_exponent, then
// rounded once.  Only needed where a single floating-point operation could
// round wrongly.
double convert_exactly(const Decimal& number) {
    Big value;
    big_set(value, 0);
    for (int i = 0; i < number.count;) {  // nine digits at a time
        std::uint32_t chunk = 0, scale = 1;
        for (int end = i + 9; i < end && i < number.count; ++i, scale *= 10)
            chunk = chunk * 10 + static_cast<std::uint32_t>(number.digits[i] - '0');
        big_multiply_add(value, scale, chunk);
    }

    std::uint64_t q;
    int binary_exponent;
    bool sticky;
    if (number.exponent >= 0) {
        big_multiply_pow5(value, number.exponent);
        int length = big_bit_length(value);
        q = big_top_64(value, &sticky);
        binary_exponent = number.exponent + (length > 64 ? length - 64 : 0);
    } else {
        // value / (5^k * 2^k), scaled for a 63- or 64-bit quotient.
        int k = -number.exponent;
        Big divisor;
        big_set(divisor, 1);
        big_multiply_pow5(divisor, k);
        int shift = 63 + big_bit_length(divisor) - big_bit_length(value);
        if (shift > 0) big_shift_left(value, shift);
        if (shift < 0) big_shift_left(divisor, -shift);
        q = big_divide(value, divisor);
        sticky = !big_is_zero(value);
        binary_exponent = -shift - k;
    }

    int length = 0;
    for (std::uint64_t rest = q; rest != 0; rest >>= 1) ++length;
    int top = binary_exponent + length - 1;     // exponent of the leading bit
    int keep = top >= -1022 ? 53 : top + 1075;  // fewer bits for a subnormal
    int drop = length - keep;
    if (drop <= 0) return make_double(q, binary_exponent);

    std::uint64_t kept = 0;
    bool round_up;
    if (drop >= length) {
        std::uint64_t half = std::uint64_t{1} << (length - 1);
        round_up = drop == length && (q > half || (q == half && sticky));
    } else {
        std::uint64_t rest = q & ((std::uint64_t{1} << drop) - 1);
        std::uint64_t half = std::uint64_t{1} << (drop - 1);
        kept = q >> drop;
        // More than half rounds up; exactly half (a tie) goes toward zero.
        round_up = rest > half || (rest == half && sticky);
    }
    return make_double(kept + round_up, binary_exponent + drop);
}

double magnitude(const Decimal& number) {
    if (number.count == 0) return 0.0;
    // Beyond these the value is above the largest double by more than half
    // a step, or below half the smallest subnormal.
    if (number.count - 1 + number.exponent >= 309) return HUGE_VAL;
    if (number.count + number.exponent <= -324) return 0.0;

    if (number.count <= 19) {
        std::uint64_t digits = 0;
        for (int i = 0; i < number.count; ++i)
            digits = digits * 10 + static_cast<std::uint64_t>(number.digits[i] - '0');
        int e = number.exponent;
        if (digits <= TWO_53) {
            // One correctly rounded operation on exact operands.  A quotient
            // can't be a tie: when it is a binary fraction at all, it has
            // fewer bits than the digits.
            if (e == 0) return static_cast<double>(digits);
            if (e < 0 && e >= -22) return static_cast<double>(digits) / EXACT_POW10[-e];
            if (e > 0 && e <= 22) {
                std::uint64_t odd_part = digits;  // digits * 5^e, when it fits: then the product is exact
                int i = 0;
                for (; i < e && odd_part <= TWO_53 / 5; ++i) odd_part *= 5;
                if (i == e) return static_cast<double>(digits) * EXACT_POW10[e];
            }
        }
    }
    return convert_exactly(number);
}

}  // namespace

double parse_weight(std::string_view text) {
    while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
    Decimal number;
    bool negative;
    if (!scan_number(text, number, negative)) return 0.0;
    double value = magnitude(number);
    return negative ? -value : value;
}

namespace {

std::size_t put_unsigned(std::uint64_t value, char* out) {
    char reversed[20];
    std::size_t n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
    return n;
}

// From 10^17 up: the exact whole value, cut to 17 significant digits with
// a half going away from zero, and zeros for the rest.
std::size_t put_large(double value, char* out) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Big whole;
    big_set(whole, (bits & (HIDDEN_BIT - 1)) | HIDDEN_BIT);
    big_shift_left(whole, static_cast<int>(bits >> MANTISSA_BITS) - 1075);  // at least 4 here

    char digits[WHOLE_SIZE];
    std::size_t count = 0;
    while (!big_is_zero(whole)) {
        std::uint32_t chunk = big_divide_small(whole, 1000000000);
        for (int i = 0; i < 9; ++i, chunk /= 10) digits[count++] = static_cast<char>('0' + chunk % 10);
    }
    while (digits[count - 1] == '0') --count;  // chunk padding at the top
    for (std::size_t i = 0; i < count / 2; ++i) {
        char swap = digits[i];
        digits[i] = digits[count - 1 - i];
        digits[count - 1 - i] = swap;
    }

    constexpr std::size_t SIGNIFICANT = 17;
    bool round_up = digits[SIGNIFICANT] >= '5';
    for (std::size_t i = SIGNIFICANT; i < count; ++i) digits[i] = '0';
    if (round_up) {
        std::size_t i = SIGNIFICANT;
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            // All nines: one more digit.
            std::memmove(digits + 1, digits, count);
            digits[0] = '1';
            ++count;
        } else {
            ++digits[i - 1];
        }
    }
    std::memcpy(out, digits, count);
    return count;
}

}  // namespace

std::size_t format_whole(double value, char* out) {
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    std::size_t n = 0;
    if (std::signbit(value)) out[n++] = '-';
    double size = std::fabs(value);
    if (std::isinf(size)) {
        std::memcpy(out + n, "inf", 3);
        return n + 3;
    }
    if (size >= 1e17) return n + put_large(size, out + n);
    std::uint64_t whole = static_cast<std::uint64_t>(size);
    if (size - static_cast<double>(whole) >= 0.5) ++whole;  // exact: size < 2^57
    return n + put_unsigned(whole, out + n);
}

}  // namespace choicegen
