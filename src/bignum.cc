#include "bignum.h"

#include <cassert>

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
    if (carry != 0) {
        assert(a.size < BIG_WORDS);
        a.word[a.size++] = static_cast<std::uint32_t>(carry);
    }
}

void big_multiply_pow5(Big& a, int exponent) {
    constexpr std::uint32_t POW5_13 = 1220703125;  // the largest power of 5 in 32 bits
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
    assert(size <= BIG_WORDS);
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
    if (length <= 64) {
        *rest = false;
        std::uint64_t value = 0;
        for (int i = a.size - 1; i >= 0; --i) value = (value << 32) | a.word[i];
        return value;
    }
    // The 96 bits of the top three words hold the top 64.
    int low = length - 64;  // the lowest bit taken
    int top = a.size - 1;
    std::uint64_t high = (std::uint64_t{a.word[top]} << 32) | a.word[top - 1];
    std::uint32_t next = a.word[top - 2];
    int shift = low - 32 * (top - 2);  // 0 < shift <= 32 bits of next are dropped
    std::uint64_t value = shift == 32 ? high : (high << (32 - shift)) | (next >> shift);
    bool any = shift < 32 ? (next & ((std::uint32_t{1} << shift) - 1)) != 0 : next != 0;
    for (int i = 0; i < top - 2 && !any; ++i) any = a.word[i] != 0;
    *rest = any;
    return value;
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

std::uint64_t big_divide(Big& a, const Big& divisor) {
    constexpr std::uint64_t BASE = std::uint64_t{1} << 32;
    if (divisor.size == 1) {
        std::uint32_t remainder = big_divide_small(a, divisor.word[0]);
        std::uint64_t quotient = 0;
        for (int i = a.size - 1; i >= 0; --i) quotient = (quotient << 32) | a.word[i];
        big_set(a, remainder);
        return quotient;
    }
    // Long division a word at a time (Knuth's algorithm D), after shifting
    // both so that the divisor's top bit is set.
    int shift = 32 * divisor.size - big_bit_length(divisor);
    Big v = divisor, u = a;
    big_shift_left(v, shift);
    big_shift_left(u, shift);
    int n = v.size;
    while (u.size < n) u.word[u.size++] = 0;
    assert(u.size < BIG_WORDS);
    u.word[u.size++] = 0;
    std::uint64_t quotient = 0;
    for (int j = u.size - n - 1; j >= 0; --j) {
        std::uint64_t top = (std::uint64_t{u.word[j + n]} << 32) | u.word[j + n - 1];
        std::uint64_t guess = top / v.word[n - 1], rest = top % v.word[n - 1];
        while (guess >= BASE || guess * v.word[n - 2] > ((rest << 32) | u.word[j + n - 2])) {
            --guess;
            rest += v.word[n - 1];
            if (rest >= BASE) break;
        }
        // u[j .. j+n] -= guess * v
        std::uint64_t carry = 0, borrow = 0;
        for (int i = 0; i < n; ++i) {
            std::uint64_t product = guess * v.word[i] + carry;
            carry = product >> 32;
            std::uint64_t take = (product & 0xFFFFFFFF) + borrow;
            std::uint64_t have = u.word[i + j];
            borrow = have < take;
            u.word[i + j] = static_cast<std::uint32_t>(have + (borrow << 32) - take);
        }
        std::uint64_t take = carry + borrow, have = u.word[j + n];
        u.word[j + n] = static_cast<std::uint32_t>(have - take);
        if (have < take) {
            // The guess was one too many: add the divisor back.
            --guess;
            std::uint64_t sum = 0;
            for (int i = 0; i < n; ++i) {
                sum += std::uint64_t{u.word[i + j]} + v.word[i];
                u.word[i + j] = static_cast<std::uint32_t>(sum);
                sum >>= 32;
            }
            u.word[j + n] = static_cast<std::uint32_t>(u.word[j + n] + sum);
        }
        quotient = (quotient << 32) | guess;
    }
    // The remainder, shifted back.
    trim(u);
    a.size = 0;
    for (int i = 0; i < u.size; ++i) {
        std::uint64_t pair = u.word[i] | (i + 1 < u.size ? std::uint64_t{u.word[i + 1]} << 32 : 0);
        a.word[i] = static_cast<std::uint32_t>(pair >> shift);
        a.size = i + 1;
    }
    trim(a);
    return quotient;
}

}  // namespace choicegen
