// What the module tells the page of its last run, for the page's
// explanation panel (explain.js): the name and what followed it on its
// line, each entry as the writer wrote it (its weight, its threshold, its
// text) with the line of the list it came from, and where the program's
// rules changed what the list says.  All of it is noted as the reader and
// the writer go (src/explanation.h), from the pieces they are handed and
// their own variables: nothing here reads the list again.  The page reads
// the report at the offsets the module exports with it, and the script's
// numbers through the writer's own conversion: neither is typed twice.
#include "explanation.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "choicegen.h"
#include "numbers.h"

namespace choicegen {

namespace {

// Facts of an entry.
constexpr std::uint16_t TEXT_CUT = 1;           // its text lost what went past TEXT_SIZE - 1 bytes
constexpr std::uint16_t LONE_CR = 2;            // its piece holds a carriage return with no line feed after it
constexpr std::uint16_t CHARACTER_DROPPED = 4;  // its piece had no line end: its last byte went instead
constexpr std::uint16_t LINE_GOES_ON = 8;       // its piece was full: its line goes on in the next piece
constexpr std::uint16_t NUMBER_IN_TEXT = 16;    // its piece begins with a space: its number is in its text too
constexpr std::uint16_t WORD_NOT_READ = 32;     // its first word goes on past the number: neither weight nor text
constexpr std::uint16_t NO_NUMBER = 64;         // its piece holds a word but begins with no number: weight 0
constexpr std::uint16_t BLANK = 128;            // its piece is white space alone
constexpr std::uint16_t CONTINUES = 256;        // its piece goes on with the line the piece before it began
// Facts of the list.
constexpr std::uint32_t BYTE_ORDER_MARK = 1;  // the list starts with one, read as bytes of the name
constexpr std::uint32_t NAME_LONE_CR = 2;     // the first piece holds a lone carriage return
constexpr std::uint32_t GOES_ON = 4;          // a piece came after the table was full
constexpr std::uint32_t END_OF_TEXT = 8;      // a byte 26 ended the input
constexpr std::uint32_t NAME_A_NUMBER = 16;   // the name begins as a weight does
constexpr std::uint32_t REST_A_NUMBER = 32;   // so does what follows it on its piece

constexpr std::size_t PIECE_LIMIT = PIECE_SIZE - 1;

struct ExplainedEntry {
    double weight;     // the entry's, as the reader took it
    double threshold;  // as the writer wrote it, before its conversion to a whole number
    const char* text;
    std::uint32_t line;  // of the list, the first being 1
    std::uint16_t facts;
    std::uint8_t length;
    char dropped;  // the byte CHARACTER_DROPPED tells of
    // The piece's first word, white space around it taken off, where
    // WORD_NOT_READ or NO_NUMBER tells of it, and how much of it (white
    // space before it included) the weight's number takes.
    std::uint8_t word_length;
    std::uint8_t number_length;
    char word[PIECE_LIMIT];
};
struct Explanation {
    std::uint32_t count;
    std::uint32_t facts;
    std::uint32_t stop_line;  // the line of the piece that found the table full
    std::uint32_t end_line;   // the line on which a byte 26 ended the input
    const char* name;
    std::uint32_t name_length;
    std::uint32_t rest_length;
    char rest[PIECE_LIMIT];  // what follows the name on its piece, white space around it taken off
    double total;
    ExplainedEntry entries[MAX_ENTRIES];
};

// The report's layout and the reader's limits, each by name, as the page
// reads them: a field's offset and size, a constant's value (size 0).
struct Named {
    const char* name;
    std::uint32_t value;
    std::uint32_t size;
};
static_assert(sizeof(void*) == 4 && sizeof(Named) == 12 && offsetof(Named, value) == 4 && offsetof(Named, size) == 8,
              "a name, then two 32-bit numbers, as explain.js reads them");
constexpr Named LAYOUT[] = {
    {"report.count", offsetof(Explanation, count), sizeof Explanation::count},
    {"report.facts", offsetof(Explanation, facts), sizeof Explanation::facts},
    {"report.stopLine", offsetof(Explanation, stop_line), sizeof Explanation::stop_line},
    {"report.endLine", offsetof(Explanation, end_line), sizeof Explanation::end_line},
    {"report.name", offsetof(Explanation, name), sizeof Explanation::name},
    {"report.nameLength", offsetof(Explanation, name_length), sizeof Explanation::name_length},
    {"report.rest", offsetof(Explanation, rest), sizeof Explanation::rest},
    {"report.restLength", offsetof(Explanation, rest_length), sizeof Explanation::rest_length},
    {"report.total", offsetof(Explanation, total), sizeof Explanation::total},
    {"report.entries", offsetof(Explanation, entries), sizeof Explanation::entries},
    {"entry.size", sizeof(ExplainedEntry), 0},
    {"entry.weight", offsetof(ExplainedEntry, weight), sizeof ExplainedEntry::weight},
    {"entry.threshold", offsetof(ExplainedEntry, threshold), sizeof ExplainedEntry::threshold},
    {"entry.text", offsetof(ExplainedEntry, text), sizeof ExplainedEntry::text},
    {"entry.line", offsetof(ExplainedEntry, line), sizeof ExplainedEntry::line},
    {"entry.facts", offsetof(ExplainedEntry, facts), sizeof ExplainedEntry::facts},
    {"entry.length", offsetof(ExplainedEntry, length), sizeof ExplainedEntry::length},
    {"entry.dropped", offsetof(ExplainedEntry, dropped), sizeof ExplainedEntry::dropped},
    {"entry.wordLength", offsetof(ExplainedEntry, word_length), sizeof ExplainedEntry::word_length},
    {"entry.numberLength", offsetof(ExplainedEntry, number_length), sizeof ExplainedEntry::number_length},
    {"entry.word", offsetof(ExplainedEntry, word), sizeof ExplainedEntry::word},
    {"entryFact.textCut", TEXT_CUT, 0},
    {"entryFact.loneCr", LONE_CR, 0},
    {"entryFact.characterDropped", CHARACTER_DROPPED, 0},
    {"entryFact.lineGoesOn", LINE_GOES_ON, 0},
    {"entryFact.numberInText", NUMBER_IN_TEXT, 0},
    {"entryFact.wordNotRead", WORD_NOT_READ, 0},
    {"entryFact.noNumber", NO_NUMBER, 0},
    {"entryFact.blank", BLANK, 0},
    {"entryFact.continues", CONTINUES, 0},
    {"listFact.byteOrderMark", BYTE_ORDER_MARK, 0},
    {"listFact.nameLoneCr", NAME_LONE_CR, 0},
    {"listFact.goesOn", GOES_ON, 0},
    {"listFact.endOfText", END_OF_TEXT, 0},
    {"listFact.nameANumber", NAME_A_NUMBER, 0},
    {"listFact.restANumber", REST_A_NUMBER, 0},
    {"limit.text", TEXT_SIZE - 1, 0},
    {"limit.piece", PIECE_LIMIT, 0},
    {"limit.entries", MAX_ENTRIES, 0},
    {nullptr, 0, 0},
};

Explanation report;
bool written;                 // the writer has begun the body of the list last read
std::uint32_t line;           // the line the next piece starts on
bool line_open;               // the last piece ended without a newline
int current = -1;             // the entry whose piece was read last; -1 while none
std::string_view piece_read;  // that piece, in the reader's buffer until the next read
// A byte 26 was met while a piece was read, before the piece is noted (or
// where none follows, the body is).
bool end_of_text_met;
char whole_number[WHOLE_SIZE + 1];
constexpr std::string_view MARK = "\xEF\xBB\xBF";

// The byte 26 met, on the line the next piece starts on: the one it
// was read on.
void note_end_met() {
    if (!end_of_text_met) return;
    end_of_text_met = false;
    report.facts |= END_OF_TEXT;
    report.end_line = line;
}

bool has_lone_cr(std::string_view piece) {
    // A carriage return and line feed pair is one newline by now.
    return piece.find('\r') != std::string_view::npos;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
    return text;
}

// What the entry's weight made of the start of its piece, the text
// starting taken_size bytes before the piece's end.
void note_weight(ExplainedEntry& entry, std::string_view piece, std::size_t taken_size) {
    std::size_t number = number_length(piece);
    if (trimmed(piece).empty()) {
        entry.facts |= BLANK;
        return;
    }
    if (number == 0) entry.facts |= NO_NUMBER;
    // What the reader passed over on its way to the text.
    std::string_view skipped = piece.substr(0, piece.size() - taken_size);
    if (number > skipped.size()) {
        entry.facts |= NUMBER_IN_TEXT;
        return;
    }
    // Its first word: the text starts after the first space.
    std::string_view word = skipped.substr(0, skipped.find(' '));
    if (number > word.size() || trimmed(word.substr(number)).empty()) return;
    entry.facts |= WORD_NOT_READ;
    std::size_t before = 0;
    while (before < number && is_white_space(word[before])) ++before;
    word = trimmed(word);
    entry.number_length = static_cast<std::uint8_t>(number - before);
    entry.word_length = static_cast<std::uint8_t>(word.size());
    std::memcpy(entry.word, word.data(), word.size());
}

}  // namespace

void note_piece(int entry, std::string_view piece) {
    if (entry < 0) {
        report = Explanation{};
        written = false;
        line = 1;
        if (piece.substr(0, MARK.size()) == MARK) report.facts |= BYTE_ORDER_MARK;
        if (has_lone_cr(piece)) report.facts |= NAME_LONE_CR;
        note_end_met();
    } else {
        note_end_met();
        if (line_open && current >= 0) report.entries[current].facts |= LINE_GOES_ON;
        if (static_cast<std::size_t>(entry) < MAX_ENTRIES) {
            report.entries[entry].line = line;
            report.entries[entry].facts = (has_lone_cr(piece) ? LONE_CR : 0) | (line_open ? CONTINUES : 0);
        } else {
            report.facts |= GOES_ON;
            report.stop_line = line;
        }
    }
    current = entry >= 0 && static_cast<std::size_t>(entry) < MAX_ENTRIES ? entry : -1;
    piece_read = piece;
    line_open = !piece.empty() && piece.back() != '\n';
    if (!line_open && !piece.empty()) ++line;
}

void note_name(std::string_view rest) {
    rest = trimmed(rest);
    if (number_length(rest) > 0) report.facts |= REST_A_NUMBER;
    report.rest_length = static_cast<std::uint32_t>(rest.size());
    std::memcpy(report.rest, rest.data(), rest.size());
}

void note_text(std::string_view taken, std::size_t kept) {
    if (current < 0) return;
    ExplainedEntry& entry = report.entries[current];
    note_weight(entry, piece_read, taken.size());
    if (taken.empty()) return;
    if (kept < taken.size() - 1) entry.facts |= TEXT_CUT;
    if (taken.back() != '\n') {
        entry.facts |= CHARACTER_DROPPED;
        entry.dropped = taken.back();
    }
}

void note_end_of_text() { end_of_text_met = true; }

void note_body(const WeightList& list) {
    written = true;
    note_end_met();
    report.name = list.name;
    report.name_length = static_cast<std::uint32_t>(list.name_length);
    if (number_length(std::string_view(list.name, list.name_length)) > 0) report.facts |= NAME_A_NUMBER;
    report.count = static_cast<std::uint32_t>(list.count);
    report.total = list.total;
    for (int j = 0; j < list.count; ++j) {
        report.entries[j].weight = list.entries[j].weight;
        report.entries[j].text = list.entries[j].text;
        report.entries[j].length = list.entries[j].length;
    }
}

void note_threshold(int entry, double threshold) { report.entries[entry].threshold = threshold; }

}  // namespace choicegen

// The report of the run that just ended; none when no script body was
// written (the list could not be opened or read).
extern "C" __attribute__((export_name("choicegen_explanation"))) const void* choicegen_explanation() {
    return choicegen::written ? &choicegen::report : nullptr;
}
// The report's layout and the reader's limits: a table of { name, value,
// size } ended by a null name.
extern "C" __attribute__((export_name("choicegen_explanation_layout"))) const void* choicegen_explanation_layout() {
    return choicegen::LAYOUT;
}
// value as the script writes its numbers (the writer's own conversion), a
// zero-terminated text valid until the next call.
extern "C" __attribute__((export_name("choicegen_whole_number"))) const char* choicegen_whole_number(double value) {
    std::size_t length = choicegen::format_whole(value, choicegen::whole_number);
    choicegen::whole_number[length] = '\0';
    return choicegen::whole_number;
}
