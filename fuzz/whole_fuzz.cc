// Any double: its whole-number text must be the exact reference's.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers.h"
#include "oracles/reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size != sizeof(double)) return -1;
    double value;
    std::memcpy(&value, data, sizeof value);
    char out[choicegen::WHOLE_SIZE];
    std::string fast(out, choicegen::format_whole(value, out));
    if (fast != choicegen::reference::whole(value)) std::abort();
    return 0;
}
