// Just enough unsigned big-integer arithmetic for exact decimal and binary
// conversions of doubles: fixed size, no allocation.
#pragma once

#include <cstdint>

namespace choicegen {

// 1280 bits: room for the largest value the number rules take apart (see
// the bounds beside their code).
constexpr int BIG_WORDS = 40;

struct Big {
    std::uint32_t word[BIG_WORDS];  // least significant first
    int size;                       // words in use; the top one is not zero
};

void big_set(Big& a, std::uint64_t value);
void big_multiply_add(Big& a, std::uint32_t factor, std::uint32_t addend);
void big_multiply_pow5(Big& a, int exponent);
void big_shift_left(Big& a, int bits);
int big_bit_length(const Big& a);  // a is not zero
// The quotient a / divisor, which must be at least 1 and below 2^64;
// *rest tells whether the remainder is not zero.
std::uint64_t big_divide(const Big& a, const Big& divisor, bool* rest);

}  // namespace choicegen
