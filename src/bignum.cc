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

int big_bit_length(const Big& a) {
    int bits = 32 * (a.size - 1);
    for (std::uint32_t top = a.word[a.size - 1]; top != 0; top >>= 1) ++bits;
    return bits;
}

std::uint64_t big_divide(const Big& a, const Big& divisor, bool* rest) {
    constexpr std::uint64_t BASE = std::uint64_t{1} << 32;
    // Long division a word at a time (Knuth's algorithm D), after shifting
    // both so that the divisor's top bit is set.  A one-word divisor is
    // shifted into two words: the guess for each quotient word needs the
    // divisor's top two.
    int n = divisor.size < 2 ? 2 : divisor.size;
    int shift = 32 * n - big_bit_length(divisor);
    Big v = divisor, u = a;
    big_shift_left(v, shift);
    big_shift_left(u, shift);
    assert(u.size >= n && u.size < BIG_WORDS);
    u.word[u.size++] = 0;
    std::uint64_t quotient = 0;
    for (int j = u.size - n - 1; j >= 0; --j) {
        std::uint64_t top = (std::uint64_t{u.word[j + n]} << 32) | u.word[j + n - 1];
        std::uint64_t guess = top / v.word[n - 1], remainder = top % v.word[n - 1];
        while (guess >= BASE || guess * v.word[n - 2] > ((remainder << 32) | u.word[j + n - 2])) {
            --guess;
            remainder += v.word[n - 1];
            if (remainder >= BASE) break;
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
    bool any = false;
    for (int i = 0; i < n && !any; ++i) any = u.word[i] != 0;
    *rest = any;
    return quotient;
}

}  // namespace choicegen
