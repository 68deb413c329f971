// The weight list reader: the choice variable's name from the first piece,
// one entry from every further piece.
#pragma once

#include <cstdio>
#include <string_view>

#include "choicegen.h"
#include "text_input.h"

namespace choicegen {

enum class ReadResult {
    complete,  // the whole list is in the table
    cut,       // the table is full and the list goes on
    failed,    // a read failed; the table holds what came before
};

// Reads the open weight list into list, through input's buffer; whatever
// list held before is replaced.  When a read fails, error is the system's
// reason (errno) from that read.
ReadResult read_weight_list(std::FILE* file, TextInput& input, WeightList& list, int& error);

// The rules for one piece, on their own for testing.  An entry's piece
// holds a character at least, as every piece does.
void take_name(std::string_view piece, WeightList& list);
void take_entry(std::string_view piece, Entry& entry);

}  // namespace choicegen
