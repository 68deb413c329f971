// Just enough unsigned big-integer arithmetic for exact decimal and binary
// conversions of doubles: fixed size, no allocation.
#pragma once

#include <cstdint>

namespace choicegen {

// 1280 bits: room for 10^310, for 5^443 shifted by 64 bits, and for the
// largest double written out whole.
constexpr int BIG_WORDS = 40;

struct Big {
    std::uint32_t word[BIG_WORDS];  // least significant first
    int size;                       // words in use; the top one is not zero
};

void big_set(Big& a, std::uint64_t value);
void big_multiply_add(Big& a, std::uint32_t factor, std::uint32_t addend);
void big_multiply_pow5(Big& a, int exponent);
void big_shift_left(Big& a, int bits);
void big_subtract(Big& a, const Big& b);  // a >= b
int big_compare(const Big& a, const Big& b);
int big_bit_length(const Big& a);
bool big_is_zero(const Big& a);
// The top 64 bits of a (all of it when shorter); *rest is set when a
// lower bit is set.
std::uint64_t big_top_64(const Big& a, bool* rest);
// Divides a by divisor and returns the remainder.
std::uint32_t big_divide_small(Big& a, std::uint32_t divisor);
// Divides a by divisor, leaving the remainder in a, and returns the
// quotient, which must be below 2^64.
std::uint64_t big_divide(Big& a, const Big& divisor);

}  // namespace choicegen
