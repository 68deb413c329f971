// What the page's explanation panel is told of a run, as it happens: the
// pieces the reader takes, what follows the name and what it keeps of
// the texts, where a byte 26 ends the input, and the thresholds the
// writer writes.  Only the WebAssembly module keeps them
// (web/explanation.cc, built where CHOICEGEN_EXPLANATION is defined);
// elsewhere the calls are empty and compile to nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "choicegen.h"

namespace choicegen {

#ifdef CHOICEGEN_EXPLANATION
// A piece read for slot entry of the table (MAX_ENTRIES when the table is
// full), or for the name (-1), which starts a list.
void note_piece(int entry, std::string_view piece);
// What of the first piece follows the name.
void note_name(std::string_view rest);
// The piece's text from its start on, before the last character is
// taken off, and how much of it the entry keeps.
void note_text(std::string_view taken, std::size_t kept);
// A byte 26 ended the input inside the piece being read.
void note_end_of_text();
// The writer starts the body of list; then writes entry's threshold.
void note_body(const WeightList& list);
void note_threshold(int entry, double threshold);
#else
inline void note_piece(int, std::string_view) {}
inline void note_name(std::string_view) {}
inline void note_text(std::string_view, std::size_t) {}
inline void note_end_of_text() {}
inline void note_body(const WeightList&) {}
inline void note_threshold(int, double) {}
#endif

}  // namespace choicegen
