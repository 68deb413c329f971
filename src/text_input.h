// Reading a file as text, the same way on every platform: a carriage
// return and line feed pair is one newline, the first byte 26 ends the
// input, every other byte passes unchanged.  The text is handed out in
// pieces, as a line read does it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

namespace choicegen {

constexpr std::size_t INPUT_BUFFER_SIZE = 4096;

struct TextInput {
    std::FILE* file;
    char buffer[INPUT_BUFFER_SIZE];
    std::size_t position;
    std::size_t length;
    bool ended;  // no more bytes will be read: end of file, byte 26, or a failure
    int error;   // 0 while no read has failed; then the system's reason (errno), taken at that read
};

void start_text_input(TextInput& input, std::FILE* file);

// Reads the characters up to and including the next newline, but never
// more than PIECE_SIZE - 1 of them.  They stay where they were read, in
// input's buffer, until the next call; none means the input holds nothing
// more.
std::string_view read_piece(TextInput& input);

}  // namespace choicegen
