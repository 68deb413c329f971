#include "bignum.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace choicegen {
namespace {

// A number from its 32-bit words, least significant first.  The words
// above its size hold junk, as they may in the program: a division that
// reads them gives another quotient.
Big big_of(std::initializer_list<std::uint32_t> words) {
    Big a;
    for (std::uint32_t& word : a.word) word = 0x5a5a5a5a;
    big_set(a, 0);
    for (auto it = words.end(); it != words.begin();) {
        big_shift_left(a, 32);
        big_multiply_add(a, 1, *--it);
    }
    return a;
}

// high's words, then zero words, then the word low: a number as long as
// the exact work's powers of 5.
Big big_of_ends(std::initializer_list<std::uint32_t> high, int zeros, std::uint32_t low) {
    Big a = big_of(high);
    big_shift_left(a, 32 * (zeros + 1));
    big_multiply_add(a, 1, low);
    return a;
}

struct Division {
    Big dividend, divisor;
    std::uint64_t quotient;
    bool rest;
};

template <std::size_t N>
void expect_divisions(const Division (&cases)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        bool rest;
        EXPECT_EQ(big_divide(cases[i].dividend, cases[i].divisor, &rest), cases[i].quotient) << "case " << i;
        EXPECT_EQ(rest, cases[i].rest) << "case " << i;
    }
}

TEST(BigDivide, QuotientAndWhetherARemainderIsLeft) {
    const Division cases[] = {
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
        // The first two with a divisor of 31 words, as long as the exact
        // work's powers of 5 are: the adding back sets the word above the
        // ones it adds to, not one 31 words further up, past the number.
        {big_of_ends({0x80000000, 0x7fffffff}, 29, 0), big_of_ends({0x80000000}, 29, 1), 0xfffffffe, true},
        {big_of_ends({0x80000000, 0x7fffffff}, 30, 5), big_of_ends({0x80000000}, 29, 1), 0xfffffffeffffffffULL, true},
        // Two that a search found, with divisors of 6 and of 31 words: the
        // adding back there, were it to set a word below the number's
        // (which holds another's words), gives another quotient in the
        // unoptimised and the optimised build alike.
        {big_of({0x1ea97719, 0x97a0e262, 0xeafc5c43, 0x14bd784c, 0x1663fb7f, 0xb7ed4152, 0x779284f, 1}),
         big_of({2, 0x2b89ace9, 2, 0x6fda82a7, 0xef2509f, 2}), 0x7fffffffffffffffULL, true},
        {big_of({0x7fffffff, 0x80000000, 0xffffffff, 0x7ffffffd, 0x1ae674ca, 0x80000002, 0x99731805,
                 0xffffffff, 0xcba6732e, 0x40000004, 0x06257502, 0xbffffffe, 0xcd3dd525, 0xfffffffd,
                 0xec9cb5de, 0x7ffffffc, 0x0fb54cbb, 0xe101e6b6, 0xb04ab340, 0xdefe1950, 0xfffffffe,
                 0xbffffffb, 0x80000001, 0xffffffff, 0x7ffffffd, 0x7fffffff, 0x15eecaf5, 0xe30d59eb,
                 0x6a11350b, 0x2f888c3e, 0x6c6f426d, 0xed6a19d6, 0x9390bd91}),
         big_of({0x80000001, 0x7fffffff, 0x80000001, 1,          0x65198b37, 0x7fffffff, 0xcba67331, 0x7fffffff,
                 2,          0x3ffffffb, 0xf9da8b00, 0x7ffffffc, 0x2c9cb5da, 0x7fffffff, 0x3ffffffb, 2,
                 0x304ab340, 0x1efe194c, 0x7fffffff, 0x3ffffffb, 0x80000000, 0x7fffffff, 0xfffffffe, 0x7fffffff,
                 0x80000000, 0,          0x6a11350b, 0x1cf2a615, 0xffffffff, 0xed6a19d6, 0x9390bd91}),
         0xffffffffffffffffULL, false},
        {big_of({0, 0xfffe, 0, 0x8000}), big_of({0xffff, 0x8000}), 0xfffffffe00020005ULL, true},
        {big_of({0, 0, 1}), big_of({0, 1}), std::uint64_t{1} << 32, false},
        {big_of({7, 0, 0, 5}), big_of({0, 0, 5}), std::uint64_t{1} << 32, true},
        {big_of({10, 3}), big_of({3}), 0x100000003ULL, true},  // one-word divisors
        {big_of({9, 3}), big_of({3}), 0x100000003ULL, false},
        {big_of({0, 0, 0x40000000}), big_of({0x80000000}), std::uint64_t{1} << 63, false},
        {big_of({9, 1}), big_of({9, 1}), 1, false},
        // A product's word of all ones and a borrow: 2^32 is taken from
        // that word, more than 32 bits hold.
        {big_of({0, 0, 0, 0, 1}), big_of({0xffffffff, 0xffffffff, 0xffffffff}), std::uint64_t{1} << 32, true},
    };
    expect_divisions(cases);
}

TEST(BigDivide, PublishedVectorsOfTheLongDivision) {
    // The test vectors that Warren's Hacker's Delight gives for Knuth's
    // algorithm D in base 2^32 (divmnu64), those whose quotient is at
    // least 1: the first guess of b + 1, the adding back, a subtracted
    // amount that must not be taken as signed.
    const Division cases[] = {
        {big_of({3}), big_of({2}), 1, true},
        {big_of({3}), big_of({3}), 1, false},
        {big_of({0xffffffff}), big_of({1}), 0xffffffff, false},
        {big_of({0xffffffff}), big_of({0xffffffff}), 1, false},
        {big_of({0xffffffff}), big_of({3}), 0x55555555, false},
        {big_of({0xffffffff, 0xffffffff}), big_of({1}), 0xffffffffffffffffULL, false},
        {big_of({0xffffffff, 0xffffffff}), big_of({0xffffffff}), 0x100000001ULL, false},
        {big_of({0xffffffff, 0xfffffffe}), big_of({0xffffffff}), 0xffffffff, true},
        {big_of({0x5678, 0x1234}), big_of({0x9abc}), 0x1e1dba76, true},
        {big_of({0, 7}), big_of({0, 3}), 2, true},
        {big_of({5, 7}), big_of({0, 3}), 2, true},
        {big_of({0, 6}), big_of({0, 2}), 3, false},
        {big_of({0x80000000}), big_of({0x40000001}), 1, true},
        {big_of({0, 0x80000000}), big_of({0x40000001}), 0x1fffffff8ULL, true},
        {big_of({0, 0x80000000}), big_of({1, 0x40000000}), 1, true},
        {big_of({0x789a, 0xbcde}), big_of({0x789a, 0xbcde}), 1, false},
        {big_of({0x789b, 0xbcde}), big_of({0x789a, 0xbcde}), 1, true},
        {big_of({0xffff, 0xffff}), big_of({0xffff, 0xffff}), 1, false},
        {big_of({0xffff, 0xffff}), big_of({0, 1}), 0xffff, true},
        {big_of({0x89ab, 0x4567, 0x123}), big_of({0, 1}), 0x12300004567ULL, true},
        {big_of({0, 0xfffe, 0x8000}), big_of({0xffff, 0x8000}), 0xffffffff, true},  // first guess b + 1
        {big_of({3, 0, 0x80000000}), big_of({1, 0, 0x20000000}), 3, true},          // adding back
        {big_of({3, 0, 0x8000}), big_of({1, 0, 0x2000}), 3, true},
        {big_of({0, 0, 0x8000, 0x7fff}), big_of({1, 0, 0x8000}), 0xfffe0000, true},
        {big_of({0, 0xfffe, 0, 0x8000}), big_of({0xffff, 0, 0x8000}), 0xffffffff, true},  // unsigned amounts
        {big_of({0, 0xfffffffe, 0, 0x80000000}), big_of({0xffff, 0, 0x80000000}), 0x100000000ULL, true},
        {big_of({0, 0xfffffffe, 0, 0x80000000}), big_of({0xffffffff, 0, 0x80000000}), 0xffffffff, true},
    };
    expect_divisions(cases);
}

TEST(BigDivide, AGuessTwoTooHighIsCorrectedBeforeTheSubtraction) {
    // The guess from the top two words is at most two too high; the
    // divisor's second word finds that before anything is subtracted, and
    // takes the guess down twice where the true word is two less.  The
    // divisor 2^63 + 2^32 - 1 gives such guesses: at the last word (with
    // the largest remainder), at the upper one (with no remainder, and 1),
    // and at both.  Then the square of 2^64 - 1, and less than the next
    // multiple: the guess 2^32 comes down once to the true word and the
    // remainder beside it passes 2^32, where the correction must stop, as
    // its test would overflow.
    const Division cases[] = {
        {big_of({2, 0x7ffffffc, 0x7fffffff}), big_of({0xffffffff, 0x80000000}), 0xfffffffc, true},
        {big_of({0x80000000, 0x80000003, 0x3ffffffb, 0x7fffffff}), big_of({0xffffffff, 0x80000000}),
         0xfffffffc80000000ULL, false},
        {big_of({0x80000001, 0x80000003, 0x3ffffffb, 0x7fffffff}), big_of({0xffffffff, 0x80000000}),
         0xfffffffc80000000ULL, true},
        {big_of({0xffffffff, 2, 0x7ffffffc, 0x7fffffff}), big_of({0xffffffff, 0x80000000}), 0xfffffffcffffffffULL,
         true},
        {big_of({1, 0, 0xfffffffe, 0xffffffff}), big_of({0xffffffff, 0xffffffff}), 0xffffffffffffffffULL, false},
        {big_of({0xffffffff, 0xffffffff, 0xfffffffe, 0xffffffff}), big_of({0xffffffff, 0xffffffff}),
         0xffffffffffffffffULL, true},
    };
    expect_divisions(cases);
}

}  // namespace
}  // namespace choicegen
