// Files for the unit tests, made from bytes and read back as bytes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace choicegen::testing {

// A temporary file holding bytes, positioned at its start.
inline std::FILE* file_holding(std::string_view bytes) {
    std::FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::rewind(file);
    }
    return file;
}

// Everything written to file so far.
inline std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) bytes.append(chunk, got);
    return bytes;
}

}  // namespace choicegen::testing
