#include "reader.h"

#include <climits>
#include <cstring>

#include "explanation.h"
#include "numbers.h"

namespace choicegen {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Where an entry's piece has its text.  A piece that begins with a space
// keeps its number in the text; otherwise the first word, up to the first
// space (a tab doesn't end it), is passed over.
std::size_t text_start(std::string_view piece) {
    std::size_t i = 0, n = piece.size();
    if (piece[0] != ' ') {
        i = 1;
        while (i < n && piece[i] != ' ') ++i;
        if (i == n) return n;  // no text at all
        ++i;
    }
    while (i < n && is_blank(piece[i])) ++i;
    return i;
}

}  // namespace

void take_name(std::string_view piece, WeightList& list) {
    std::size_t start = 0;
    while (start < piece.size() && is_white_space(piece[start])) ++start;
    std::size_t end = start;
    while (end < piece.size() && !is_white_space(piece[end]) && end - start < NAME_SIZE - 1) ++end;
    list.name_length = end - start;
    std::memcpy(list.name, piece.data() + start, list.name_length);
    list.name[list.name_length] = '\0';
    note_name(std::string_view(piece.data() + end, piece.size() - end));
}

void take_entry(std::string_view piece, Entry& entry) {
    entry.weight = parse_weight(piece);
    std::string_view text = piece;
    text.remove_prefix(text_start(piece));
    std::string_view taken = text;
    // The last character goes: the newline, or whatever ended a piece
    // that has none.
    if (!text.empty()) text.remove_suffix(1);
    if (text.size() > TEXT_SIZE - 1) text.remove_suffix(text.size() - (TEXT_SIZE - 1));
    note_text(taken, text.size());
    std::memcpy(entry.text, text.data(), text.size());
    entry.text[text.size()] = '\0';
    static_assert(TEXT_SIZE - 1 <= UCHAR_MAX, "a text's length fits Entry::length");
    entry.length = static_cast<unsigned char>(text.size());
}

ReadResult read_weight_list(std::FILE* file, TextInput& input, WeightList& list, int& error) {
    start_text_input(input, file);
    std::string_view first = read_piece(input);
    note_piece(-1, first);
    take_name(first, list);
    list.count = 0;
    list.total = 0.0;
    for (std::string_view piece; !(piece = read_piece(input)).empty();) {
        note_piece(list.count, piece);
        if (static_cast<std::size_t>(list.count) == MAX_ENTRIES) return ReadResult::cut;
        Entry& entry = list.entries[list.count];
        take_entry(piece, entry);
        list.total = entry.weight + list.total;
        ++list.count;
    }
    if (input.error == 0) return ReadResult::complete;
    error = input.error;
    return ReadResult::failed;
}

}  // namespace choicegen
