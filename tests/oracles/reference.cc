#include "reference.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "double_bits.h"

namespace choicegen::reference {

namespace {

// Unsigned integers of any size, least significant word first, no
// leading zero words.
using Big = std::vector<std::uint32_t>;

void trim(Big& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

Big from(std::uint64_t v) {
    Big a{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
    trim(a);
    return a;
}

int compare(const Big& a, const Big& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Big add(const Big& a, const Big& b) {
    Big r(std::max(a.size(), b.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < r.size(); ++i) {
        std::uint64_t s = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
        r[i] = static_cast<std::uint32_t>(s);
        carry = s >> 32;
    }
    trim(r);
    return r;
}

Big multiply(const Big& a, const Big& b) {
    Big r(a.size() + b.size() + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.size(); ++j) {
            std::uint64_t t = std::uint64_t{a[i]} * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        for (std::size_t k = i + b.size(); carry != 0; ++k) {
            std::uint64_t t = std::uint64_t{r[k]} + carry;
            r[k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    trim(r);
    return r;
}

Big shift_left(const Big& a, int bits) {
    if (a.empty()) return a;
    Big r(a.size() + bits / 32 + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::uint64_t v = std::uint64_t{a[i]} << (bits % 32);
        r[i + bits / 32] |= static_cast<std::uint32_t>(v);
        r[i + bits / 32 + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    trim(r);
    return r;
}

int bit_length(const Big& a) {
    if (a.empty()) return 0;
    int n = 32 * static_cast<int>(a.size() - 1);
    for (std::uint32_t t = a.back(); t != 0; t >>= 1) ++n;
    return n;
}

bool bit(const Big& a, int i) { return (a[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1; }

void shift_left_1(Big& a) {
    std::uint32_t carry = 0;
    for (std::uint32_t& w : a) {
        std::uint32_t top = w >> 31;
        w = (w << 1) | carry;
        carry = top;
    }
    if (carry != 0) a.push_back(carry);
}

void subtract_in_place(Big& a, const Big& b) {  // a >= b
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t d = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0) - borrow;
        borrow = d < 0 ? 1 : 0;
        a[i] = static_cast<std::uint32_t>(d + borrow * (std::int64_t{1} << 32));
    }
    trim(a);
}

// Quotient and remainder, a bit at a time.
void divide(const Big& a, const Big& b, Big& quotient, Big& remainder) {
    quotient.assign(a.size() + 1, 0);
    remainder.clear();
    remainder.reserve(b.size() + 2);
    for (int i = bit_length(a) - 1; i >= 0; --i) {
        shift_left_1(remainder);
        if (bit(a, i)) {
            if (remainder.empty()) remainder.push_back(0);
            remainder[0] |= 1;
        }
        if (compare(remainder, b) >= 0) {
            subtract_in_place(remainder, b);
            quotient[static_cast<std::size_t>(i / 32)] |= std::uint32_t{1} << (i % 32);
        }
    }
    trim(quotient);
}

// Divides a by a small divisor in place; returns the remainder.
std::uint32_t divide_small(Big& a, std::uint32_t divisor) {
    std::uint64_t r = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        std::uint64_t cur = (r << 32) | a[i];
        a[i] = static_cast<std::uint32_t>(cur / divisor);
        r = cur % divisor;
    }
    trim(a);
    return static_cast<std::uint32_t>(r);
}

Big power(std::uint32_t base, int exponent) {
    Big r = from(1), b = from(base);
    for (int i = 0; i < exponent; ++i) r = multiply(r, b);
    return r;
}

std::string decimal(Big a) {
    if (a.empty()) return "0";
    std::string reversed;
    while (!a.empty()) reversed += static_cast<char>('0' + divide_small(a, 10));
    return std::string(reversed.rbegin(), reversed.rend());
}

Big from_decimal(std::string_view digits) {
    Big a;
    for (char c : digits) a = add(multiply(a, from(10)), from(static_cast<std::uint64_t>(c - '0')));
    return a;
}

// The positive double with these bits (0x7FF0... standing for 2^1024) as
// mantissa * 2^exponent.
void decode(std::uint64_t bits, std::uint64_t& mantissa, int& exponent) {
    std::uint64_t field = bits >> 52, fraction = bits & ((std::uint64_t{1} << 52) - 1);
    mantissa = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    exponent = field == 0 ? -1074 : static_cast<int>(field) - 1075;
}

// Compares mantissa * 2^exponent with numerator / denominator.
int compare_with(std::uint64_t mantissa, int exponent, const Big& numerator, const Big& denominator) {
    Big left = multiply(from(mantissa), denominator), right = numerator;
    if (exponent >= 0) {
        left = shift_left(left, exponent);
    } else {
        right = shift_left(right, -exponent);
    }
    return compare(left, right);
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::uint64_t INFINITY_BITS = 0x7FF0000000000000ULL;

}  // namespace

double parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    long fraction_digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (is_digit(text[i])) {
            digits += text[i];
            if (point) ++fraction_digits;
        } else {
            break;
        }
    }
    if (digits.empty()) return 0.0;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
        for (; i < text.size() && is_digit(text[i]); ++i) {
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (minus) exponent = -exponent;
    }
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return negative ? -0.0 : 0.0;
    digits.erase(0, first);
    long scale = exponent - fraction_digits;  // value = digits * 10^scale
    long size = static_cast<long>(digits.size()) + scale;
    double magnitude;
    if (size > 400) {
        magnitude = HUGE_VAL;
    } else if (size < -400) {
        magnitude = 0.0;
    } else {
        Big numerator = from_decimal(digits), denominator = from(1);
        if (scale >= 0) {
            numerator = multiply(numerator, power(10, static_cast<int>(scale)));
        } else {
            denominator = power(10, static_cast<int>(-scale));
        }
        // The largest double (or 2^1024) not above the value.
        std::uint64_t low = 0, high = INFINITY_BITS;
        while (low < high) {
            std::uint64_t middle = low + (high - low + 1) / 2, m;
            int e;
            decode(middle, m, e);
            if (compare_with(m, e, numerator, denominator) <= 0) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        std::uint64_t below_m, above_m;
        int below_e, above_e;
        decode(low, below_m, below_e);
        if (low == INFINITY_BITS || compare_with(below_m, below_e, numerator, denominator) == 0) {
            magnitude = testing::from_bits(low);
        } else {
            decode(low + 1, above_m, above_e);
            // Twice the value against the sum of the two neighbours.
            int e = std::min(below_e, above_e);
            Big sum = add(shift_left(from(below_m), below_e - e), shift_left(from(above_m), above_e - e));
            Big twice = shift_left(numerator, 1), scaled = multiply(sum, denominator);
            if (e >= 0) {
                scaled = shift_left(scaled, e);
            } else {
                twice = shift_left(twice, -e);
            }
            magnitude = testing::from_bits(compare(twice, scaled) <= 0 ? low : low + 1);  // a tie goes toward zero
        }
    }
    return negative ? -magnitude : magnitude;
}

std::string whole(double value) {
    if (std::isnan(value)) return "nan";
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    std::uint64_t m;
    int e;
    decode(testing::bits(std::fabs(value)), m, e);
    Big ten17 = power(10, 17);
    Big exact_whole = e >= 0 ? shift_left(from(m), e) : Big{};
    if (e < 0) {
        // Nearest whole number, a half going up.
        Big q, r;
        divide(from(m), shift_left(from(1), -e), q, r);
        if (compare(shift_left(r, 1), shift_left(from(1), -e)) >= 0) q = add(q, from(1));
        return sign + decimal(q);
    }
    if (compare(exact_whole, ten17) < 0) return sign + decimal(exact_whole);
    std::size_t length = decimal(exact_whole).size();
    Big unit = power(10, static_cast<int>(length - 17)), q, r;
    divide(exact_whole, unit, q, r);
    if (compare(shift_left(r, 1), unit) >= 0) q = add(q, from(1));
    return sign + decimal(q) + std::string(length - 17, '0');
}

std::string midpoint_text(double x) {
    std::uint64_t m;
    int e;
    decode(testing::bits(x), m, e);
    // (2m + 1) * 2^(e - 1); the next double up may have a larger exponent,
    // but the midpoint of the two is still this, at a binade's top.
    Big odd = from(2 * m + 1);
    if (e - 1 >= 0) return decimal(shift_left(odd, e - 1));
    int j = 1 - e;
    return decimal(multiply(odd, power(5, j))) + "e-" + std::to_string(j);
}

std::string just_below(const std::string& text) {
    std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    int j = e == std::string::npos ? 0 : std::stoi(text.substr(e + 2));
    Big less = from_decimal(digits);
    subtract_in_place(less, from(1));
    return decimal(less) + "9e-" + std::to_string(j + 1);
}

std::string just_above(const std::string& text) {
    std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    int j = e == std::string::npos ? 0 : std::stoi(text.substr(e + 2));
    return digits + "1e-" + std::to_string(j + 1);
}

}  // namespace choicegen::reference
