// A double's bits, for tests that must tell -0 from 0 and one NaN from
// another.
#pragma once

#include <cstdint>
#include <cstring>

namespace choicegen::testing {

inline std::uint64_t bits(double value) {
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

inline double from_bits(std::uint64_t b) {
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

}  // namespace choicegen::testing
