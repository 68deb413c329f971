// Any text of up to a piece's length: the weight must be the exact
// reference's, bit for bit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "choicegen.h"
#include "numbers.h"
#include "oracles/reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > choicegen::PIECE_SIZE - 1) return -1;  // longer never reaches the conversion
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double fast = choicegen::parse_weight(text), exact = choicegen::reference::parse(text);
    if (std::memcmp(&fast, &exact, sizeof fast) != 0) std::abort();
    return 0;
}
