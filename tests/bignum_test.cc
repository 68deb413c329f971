#include "bignum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace choicegen {
namespace {

// A number from its 32-bit words, least significant first.
Big big_of(std::initializer_list<std::uint32_t> words) {
    Big a;
    big_set(a, 0);
    for (auto it = words.end(); it != words.begin();) {
        big_shift_left(a, 32);
        big_multiply_add(a, 1, *--it);
    }
    return a;
}

TEST(BigDivide, QuotientAndWhetherARemainderIsLeft) {
    const struct {
        Big dividend, divisor;
        std::uint64_t quotient;
        bool rest;
    } cases[] = {
        // The guess from the top words is one too many: the divisor is added back.
        {big_of({0, 0, 0x80000000, 0x7fffffff}), big_of({1, 0, 0x80000000}), 0xfffffffe, true},
        // The same at the upper quotient word: the lower one is worked out
        // from what the adding back left.
        {big_of({5, 0, 0, 0x80000000, 0x7fffffff}), big_of({1, 0, 0x80000000}), 0xfffffffeffffffffULL, true},
        // And with no remainder at all: any word the adding back left wrong
        // would leave one.
        {big_of({1, 0xffffffff, 0x7ffffffc, 0x80000001, 0x7fffffff}), big_of({0xffffffff, 1, 0x80000000}),
         0xfffffffeffffffffULL, false},
        {big_of({2, 0xffffffff, 0x7ffffffc, 0x80000001, 0x7fffffff}), big_of({0xffffffff, 1, 0x80000000}),
         0xfffffffeffffffffULL, true},
        {big_of({0, 0xfffe, 0, 0x8000}), big_of({0xffff, 0x8000}), 0xfffffffe00020005ULL, true},
        {big_of({0, 0, 1}), big_of({0, 1}), std::uint64_t{1} << 32, false},
        {big_of({7, 0, 0, 5}), big_of({0, 0, 5}), std::uint64_t{1} << 32, true},
        {big_of({10, 3}), big_of({3}), 0x100000003ULL, true},  // one-word divisors
        {big_of({9, 3}), big_of({3}), 0x100000003ULL, false},
        {big_of({0, 0, 0x40000000}), big_of({0x80000000}), std::uint64_t{1} << 63, false},
        {big_of({9, 1}), big_of({9, 1}), 1, false},
    };
    for (const auto& c : cases) {
        bool rest;
        EXPECT_EQ(big_divide(c.dividend, c.divisor, &rest), c.quotient);
        EXPECT_EQ(rest, c.rest);
    }
}

}  // namespace
}  // namespace choicegen
