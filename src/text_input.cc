#include "text_input.h"

#include <cerrno>
#include <cstring>

#include "choicegen.h"

namespace choicegen {

namespace {

constexpr unsigned char END_OF_TEXT = 26;

// Bytes that need a rule: all of them are below 27.
bool is_special(unsigned char c) { return c <= END_OF_TEXT && (c == '\n' || c == '\r' || c == END_OF_TEXT); }

// Keeps the unread bytes, moved to the front, and reads more behind them.
// Returns false when nothing more could be read.
bool refill(TextInput& input) {
    if (input.ended) return false;
    std::size_t kept = input.length - input.position;
    std::memmove(input.buffer, input.buffer + input.position, kept);
    input.position = 0;
    input.length = kept;
    std::size_t got = std::fread(input.buffer + kept, 1, INPUT_BUFFER_SIZE - kept, input.file);
    if (got == 0) {
        if (std::ferror(input.file)) {
            input.failed = true;
            input.error = errno;  // before any other call can change it
        }
        input.ended = true;
        return false;
    }
    input.length += got;
    return true;
}

}  // namespace

void start_text_input(TextInput& input, std::FILE* file) {
    input.file = file;
    input.position = 0;
    input.length = 0;
    input.ended = false;
    input.failed = false;
    input.error = 0;
}

std::size_t read_piece(TextInput& input, char* piece) {
    std::size_t count = 0;
    while (count < READ_SIZE - 1) {
        if (input.position == input.length && !refill(input)) break;
        // Copy the run of ordinary bytes in one go.
        std::size_t end = input.position + (READ_SIZE - 1 - count);
        if (end > input.length) end = input.length;
        std::size_t run = input.position;
        while (run < end && !is_special(input.buffer[run])) ++run;
        std::memcpy(piece + count, input.buffer + input.position, run - input.position);
        count += run - input.position;
        input.position = run;
        if (run == end) continue;

        unsigned char c = input.buffer[input.position];
        if (c == END_OF_TEXT) {
            input.ended = true;
            input.length = input.position;  // nothing after it is ever read
            break;
        }
        if (c == '\r') {
            // A pair may straddle two reads of the file.
            if (input.position + 1 == input.length) refill(input);
            if (input.position + 1 < input.length && input.buffer[input.position + 1] == '\n') {
                input.position += 2;
                piece[count++] = '\n';
                break;
            }
        }
        ++input.position;
        piece[count++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return count;
}

}  // namespace choicegen
