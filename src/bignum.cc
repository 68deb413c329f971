#include "bignum.h"

namespace choicegen {

namespace {

void trim(Big& a) {
    while (a.size > 0 && a.word[a.size - 1] == 0) --a.size;
}

}  // namespace

void big_set(Big& a, std::uint64_t value) {
    a.word[0] = static_cast<std::uint32_t>(value);
    a.word[1] = static_cast<std::uint32_t>(value >> 32);
    a.size = 2;
    trim(a);
}

void big_multiply_add(Big& a, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < a.size; ++i) {
        std::uint64_t product = std::uint64_t{a.word[i]} * factor + carry;
        a.word[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) a.word[a.size++] = static_cast<std::uint32_t>(carry);
}

void big_multiply_pow5(Big& a, int exponent) {
    constexpr std::uint32_t POW5_13 = 1220703125;   // the largest power of 5 in 32 bits
    for (; exponent >= 13; exponent -= 13) big_multiply_add(a, POW5_13, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    big_multiply_add(a, rest, 0);
}

void big_shift_left(Big& a, int bits) {
    if (a.size == 0) return;
    int words = bits / 32;
    int shift = bits % 32;
    int size = a.size + words + 1;
    a.word[size - 1] = 0;
    for (int i = a.size - 1; i >= 0; --i) {
        std::uint64_t moved = std::uint64_t{a.word[i]} << shift;
        a.word[i + words + 1] |= static_cast<std::uint32_t>(moved >> 32);
        a.word[i + words] = static_cast<std::uint32_t>(moved);
    }
    for (int i = 0; i < words; ++i) a.word[i] = 0;
    a.size = size;
    trim(a);
}

void big_shift_right_1(Big& a) {
    for (int i = 0; i < a.size; ++i) {
        std::uint32_t high = i + 1 < a.size ? a.word[i + 1] << 31 : 0;
        a.word[i] = (a.word[i] >> 1) | high;
    }
    trim(a);
}

void big_subtract(Big& a, const Big& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < a.size; ++i) {
        std::int64_t difference = std::int64_t{a.word[i]} - (i < b.size ? b.word[i] : 0) - borrow;
        borrow = difference < 0;
        a.word[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim(a);
}

int big_compare(const Big& a, const Big& b) {
    if (a.size != b.size) return a.size < b.size ? -1 : 1;
    for (int i = a.size - 1; i >= 0; --i) {
        if (a.word[i] != b.word[i]) return a.word[i] < b.word[i] ? -1 : 1;
    }
    return 0;
}

int big_bit_length(const Big& a) {
    if (a.size == 0) return 0;
    int bits = 32 * (a.size - 1);
    for (std::uint32_t top = a.word[a.size - 1]; top != 0; top >>= 1) ++bits;
    return bits;
}

bool big_is_zero(const Big& a) { return a.size == 0; }

std::uint64_t big_top_64(const Big& a, bool* rest) {
    int length = big_bit_length(a);
    int low = length > 64 ? length - 64 : 0;   // the lowest bit taken
    std::uint64_t top = 0;
    for (int bit = length - 1; bit >= low; --bit) {
        top = (top << 1) | ((a.word[bit / 32] >> (bit % 32)) & 1);
    }
    bool any = false;
    for (int i = 0; i < low / 32 && !any; ++i) any = a.word[i] != 0;
    if (!any && low % 32 != 0) any = (a.word[low / 32] & ((std::uint32_t{1} << (low % 32)) - 1)) != 0;
    *rest = any;
    return top;
}

std::uint32_t big_divide_small(Big& a, std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = a.size - 1; i >= 0; --i) {
        std::uint64_t current = (remainder << 32) | a.word[i];
        a.word[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    trim(a);
    return static_cast<std::uint32_t>(remainder);
}

}  // namespace choicegen
