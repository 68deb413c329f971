// What the page's explanation panel is told of a run, as it happens: the
// pieces the reader takes and what it keeps of their texts, and the
// running totals the writer adds up.  Only the WebAssembly module keeps
// them (web/explanation.cc, built where CHOICEGEN_EXPLANATION is
// defined); elsewhere the calls are empty and compile to nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "choicegen.h"

namespace choicegen {

#ifdef CHOICEGEN_EXPLANATION
// A piece read for slot entry of the table (MAX_ENTRIES when the table is
// full), or for the name (-1), which starts a list.
void note_piece(int entry, std::string_view piece);
// The piece's text from its start on, before the last character is
// taken off, and how much of it the entry keeps.
void note_text(std::string_view taken, std::size_t kept);
// The writer starts the body of list; then adds entry's weight to the
// running total.
void note_body(const WeightList& list);
void note_running_total(int entry, double running);
#else
inline void note_piece(int, std::string_view) {}
inline void note_text(std::string_view, std::size_t) {}
inline void note_body(const WeightList&) {}
inline void note_running_total(int, double) {}
#endif

}  // namespace choicegen
