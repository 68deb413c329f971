// What the module tells the page of its last run, for the page's
// explanation panel (explain.js): each entry as the writer wrote it (its
// weight, the running total after it, its text) with the line of the list
// it came from, and where the program's rules changed what the list says.
// All of it is noted as the reader and the writer go (src/explanation.h),
// from their own variables: nothing here reads the list again.
#include "explanation.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "choicegen.h"

namespace choicegen {

namespace {

// Facts of an entry.
constexpr std::uint8_t TEXT_CUT = 1;           // its text lost what went past TEXT_SIZE - 1
constexpr std::uint8_t LONE_CR = 2;            // its piece holds a carriage return with no line feed after it
constexpr std::uint8_t CHARACTER_DROPPED = 4;  // its piece had no line end: its last character went instead
// Facts of the list.
constexpr std::uint32_t BYTE_ORDER_MARK = 1;  // the list starts with one, read as bytes of the name
constexpr std::uint32_t NAME_LONE_CR = 2;     // the first piece holds a lone carriage return
constexpr std::uint32_t GOES_ON = 4;          // a piece came after the table was full

// The report, read by explain.js at the offsets asserted below.
struct ExplainedEntry {
    double weight;   // the entry's, as the reader took it
    double running;  // the writer's running total once the weight is added
    const char* text;
    std::uint32_t line;  // of the list, the first being 1
    std::uint8_t length;
    std::uint8_t facts;
    char dropped;  // the character CHARACTER_DROPPED tells of
};
struct Explanation {
    std::uint32_t count;
    std::uint32_t facts;
    std::uint32_t stop_line;  // the line of the piece that found the table full
    double total;
    ExplainedEntry entries[MAX_ENTRIES];
};
static_assert(sizeof(void*) == 4 && offsetof(ExplainedEntry, text) == 16 && offsetof(ExplainedEntry, line) == 20 &&
                  offsetof(ExplainedEntry, length) == 24 && offsetof(ExplainedEntry, facts) == 25 &&
                  offsetof(ExplainedEntry, dropped) == 26 && sizeof(ExplainedEntry) == 32,
              "an entry's report as explain.js reads it");
static_assert(offsetof(Explanation, stop_line) == 8 && offsetof(Explanation, total) == 16 &&
                  offsetof(Explanation, entries) == 24,
              "the report as explain.js reads it");

Explanation report;
bool written;        // the writer has begun the body of the list last read
std::uint32_t line;  // the line the next piece starts on
int current = -1;    // the entry whose piece was read last; -1 while none
constexpr std::string_view MARK = "\xEF\xBB\xBF";

bool has_lone_cr(std::string_view piece) {
    // A carriage return and line feed pair is one newline by now.
    return piece.find('\r') != std::string_view::npos;
}

}  // namespace

void note_piece(int entry, std::string_view piece) {
    if (entry < 0) {
        report = Explanation{};
        written = false;
        line = 1;
        if (piece.substr(0, MARK.size()) == MARK) report.facts |= BYTE_ORDER_MARK;
        if (has_lone_cr(piece)) report.facts |= NAME_LONE_CR;
    } else if (static_cast<std::size_t>(entry) < MAX_ENTRIES) {
        report.entries[entry].line = line;
        report.entries[entry].facts = has_lone_cr(piece) ? LONE_CR : 0;
    } else {
        report.facts |= GOES_ON;
        report.stop_line = line;
    }
    current = entry >= 0 && static_cast<std::size_t>(entry) < MAX_ENTRIES ? entry : -1;
    if (!piece.empty() && piece.back() == '\n') ++line;
}

void note_text(std::string_view taken, std::size_t kept) {
    if (current < 0 || taken.empty()) return;
    ExplainedEntry& entry = report.entries[current];
    if (kept < taken.size() - 1) entry.facts |= TEXT_CUT;
    if (taken.back() != '\n') {
        entry.facts |= CHARACTER_DROPPED;
        entry.dropped = taken.back();
    }
}

void note_body(const WeightList& list) {
    written = true;
    report.count = static_cast<std::uint32_t>(list.count);
    report.total = list.total;
    for (int j = 0; j < list.count; ++j) {
        report.entries[j].weight = list.entries[j].weight;
        report.entries[j].text = list.entries[j].text;
        report.entries[j].length = list.entries[j].length;
    }
}

void note_running_total(int entry, double running) { report.entries[entry].running = running; }

}  // namespace choicegen

// The report of the run that just ended; none when no script body was
// written (the list could not be opened or read).
extern "C" __attribute__((export_name("choicegen_explanation"))) const void* choicegen_explanation() {
    return choicegen::written ? &choicegen::report : nullptr;
}
