#include "text_input.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "choicegen.h"
#include "explanation.h"
#include "platform.h"

namespace choicegen {

namespace {

constexpr char END_OF_TEXT = 26;

// Bytes that need a rule: all of them are below 27.
bool is_special(char c) {
    return static_cast<unsigned char>(c) <= END_OF_TEXT && (c == '\n' || c == '\r' || c == END_OF_TEXT);
}

// Whether any of the eight bytes of word is below 27, where the bytes
// that need a rule are: a byte below 27 borrows from its top bit, which
// was clear.  Borrows pass only beyond such a byte, so the answer is
// exact, whatever the byte order.
bool any_special(std::uint64_t word) {
    constexpr std::uint64_t ONES = 0x0101010101010101, TOPS = 0x8080808080808080;
    return ((word - 27 * ONES) & ~word & TOPS) != 0;
}

// A piece is read where it lies, so the one under way stays whole: its
// bytes, from start on, move to the front, and more are read behind them.
// Returns false when nothing more was read.
bool refill(TextInput& input, std::size_t start) {
    static_assert(INPUT_BUFFER_SIZE > PIECE_SIZE, "room to read behind a piece");
    std::size_t kept = input.length - start;
    std::memmove(input.buffer, input.buffer + start, kept);
    input.length = kept;
    if (input.ended) return false;
    std::size_t got = std::fread(input.buffer + kept, 1, INPUT_BUFFER_SIZE - kept, input.file);
    input.length += got;
    // One end of file ends the input, as a line read does it: a terminal
    // gives more bytes after the end of file key, and a read at the end of
    // a file costs a call for nothing.
    if (std::ferror(input.file)) input.error = failure_reason();  // before any other call can change it
    if (input.error != 0 || std::feof(input.file)) input.ended = true;
    return got != 0;
}

}  // namespace

void start_text_input(TextInput& input, std::FILE* file) {
    input.file = file;
    input.position = 0;
    input.length = 0;
    input.ended = false;
    input.error = 0;
}

std::string_view read_piece(TextInput& input) {
    std::size_t start = input.position, next = start;
    for (;;) {
        std::size_t end = start + (PIECE_SIZE - 1);
        if (end > input.length) end = input.length;
        // Eight bytes at a time while none needs a rule.
        for (std::uint64_t word; next + 8 <= end; next += 8) {
            std::memcpy(&word, input.buffer + next, sizeof word);
            if (any_special(word)) break;
        }
        while (next < end && !is_special(input.buffer[next])) ++next;
        if (next == start + (PIECE_SIZE - 1)) break;  // a full piece
        if (next == input.length) {
            // The refill moves the piece under way to the buffer's front:
            // start and next move with its bytes (those scanned are not
            // scanned again), and end is set anew at the loop's top,
            // PIECE_SIZE - 1 past the new start or at the bytes' end.
            bool more = refill(input, start);
            next -= start;
            start = 0;
            if (more) continue;
            break;
        }
        char c = input.buffer[next];
        if (c == END_OF_TEXT) {
            input.ended = true;
            input.length = next;  // nothing after it is ever read
            note_end_of_text();
            break;
        }
        if (c == '\r') {
            // A pair may straddle two reads of the file (start and next
            // move with the bytes, as above).
            if (next + 1 == input.length) {
                refill(input, start);
                next -= start;
                start = 0;
            }
            if (next + 1 < input.length && input.buffer[next + 1] == '\n') {
                input.buffer[next] = '\n';  // the pair is one newline
                input.position = next + 2;
                return std::string_view(input.buffer + start, next + 1 - start);
            }
            ++next;  // a lone carriage return is an ordinary character
            continue;
        }
        ++next;  // the newline
        break;
    }
    input.position = next;
    return std::string_view(input.buffer + start, next - start);
}

}  // namespace choicegen
