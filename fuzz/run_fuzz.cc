// Any bytes as a weight list, read and written whole.  What must always
// hold: the assignment line first, one threshold line per entry, at most
// 102 of them, every line ended by a newline, and the run's result told
// right.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "choicegen.h"
#include "reader.h"
#include "writer.h"

namespace {

choicegen::WeightList list;
choicegen::Script script;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace choicegen;
    std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (in == nullptr) return 0;  // fmemopen takes no empty buffer on some systems
    std::memset(&list, 0, sizeof list);
    int error = 0;
    ReadResult result = read_weight_list(in, list, error);
    std::fclose(in);
    check(result != ReadResult::failed);
    check(list.count >= 0 && static_cast<std::size_t>(list.count) <= MAX_ENTRIES);

    char* bytes = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    start_script(script, out);
    write_body(script, list);
    check(finish_script(script));
    std::fclose(out);

    std::string_view text(bytes, length);
    std::string_view name(list.name, list.name_length);
    check(text.substr(0, name.size() + 6) == std::string(name) + std::string(" = \\rr"));
    check(!text.empty() && text.back() == '\n');
    int lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end - start);
        if (lines > 0) {
            check(line.substr(0, name.size() + 6) == "if " + std::string(name) + " < ");
            check(line.back() == '"');
        }
        start = end + 1;
    }
    check(lines == 1 + list.count);

    // A list is cut exactly when it has more item lines than the table.
    std::size_t pieces = 0, piece = 0;
    for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
        bool pair = data[i] == '\r' && i + 1 < size && data[i + 1] == '\n';
        ++piece;
        if (pair) ++i;
        if (pair || data[i] == '\n' || piece == READ_SIZE - 1) {
            ++pieces;
            piece = 0;
        }
    }
    if (piece > 0) ++pieces;
    std::size_t items = pieces > 0 ? pieces - 1 : 0;
    check((result == ReadResult::cut) == (items > MAX_ENTRIES));
    check(static_cast<std::size_t>(list.count) == (items > MAX_ENTRIES ? MAX_ENTRIES : items));
    std::free(bytes);
    return 0;
}
