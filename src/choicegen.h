// The weight list as read, and its limits.
#pragma once

#include <cstddef>

namespace choicegen {

constexpr std::size_t MAX_ENTRIES = 102;
constexpr std::size_t TEXT_SIZE = 48;  // up to 47 characters and a zero
// A piece of the list is a line, newline included, or as much of it as
// PIECE_SIZE - 1 characters hold: a longer line gives several pieces.
constexpr std::size_t PIECE_SIZE = 102;
constexpr std::size_t NAME_SIZE = PIECE_SIZE;

// White space as the minimal default locale has it: space, tab, newline,
// vertical tab, form feed, carriage return.
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One entry: what a piece after the first gives (a long line gives
// several).  A zero byte is an ordinary byte of a text, so the text's
// length is kept beside it.
struct Entry {
    double weight;
    char text[TEXT_SIZE];
    unsigned char length;
};

// Everything the reader leaves for the writer.
struct WeightList {
    char name[NAME_SIZE];  // the choice variable
    std::size_t name_length;
    Entry entries[MAX_ENTRIES];  // the entry table, in file order
    int count;
    double total;  // summed in file order
};

}  // namespace choicegen
