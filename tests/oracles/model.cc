#include "model.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "reference.h"

namespace choicegen::model {

namespace {

constexpr std::size_t PIECE = 101;  // characters a piece holds at most
constexpr std::size_t ENTRIES = 102;
constexpr std::size_t TEXT = 47;

// The bytes as text: byte 26 ends it, and a carriage return just before
// a line feed goes, leaving the newline.
std::string as_text(const std::string& bytes) {
    std::string kept = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') continue;
        text += kept[i];
    }
    return text;
}

// Each piece runs to its newline, included, or to PIECE characters, or
// to the end.
std::vector<std::string> pieces_of(const std::string& text) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 0;
        while (n < PIECE && i + n < text.size() && text[i + n] != '\n') ++n;
        if (n < PIECE && i + n < text.size()) ++n;
        pieces.push_back(text.substr(i, n));
        i += n;
    }
    return pieces;
}

const char* const WHITE_SPACE = " \t\n\v\f\r";

std::string name_of(const std::string& piece) {
    std::size_t start = piece.find_first_not_of(WHITE_SPACE);
    if (start == std::string::npos) return "";
    return piece.substr(start, piece.find_first_of(WHITE_SPACE, start) - start);
}

std::string text_of(const std::string& piece) {
    std::size_t start = piece.size();
    if (piece[0] == ' ') {
        start = piece.find_first_not_of(" \t");
    } else {
        std::size_t space = piece.find(' ', 1);
        if (space != std::string::npos) start = piece.find_first_not_of(" \t", space + 1);
    }
    if (start == std::string::npos) start = piece.size();
    std::string text = piece.substr(start);
    if (!text.empty()) text.pop_back();
    return text.substr(0, TEXT);
}

// The exact rules take microseconds a number, and a fuzz campaign meets
// the same numbers over and over: each result is kept.  A number stands
// in the characters that can belong to one, after any white space, so
// those alone are the key.
double weight_of(const std::string& piece) {
    static std::unordered_map<std::string, double> known;
    std::size_t start = piece.find_first_not_of(WHITE_SPACE);
    if (start == std::string::npos) return 0.0;
    std::string number = piece.substr(start, piece.find_first_not_of("0123456789.eE+-", start) - start);
    if (known.size() > 1000000) known.clear();
    auto found = known.find(number);
    if (found != known.end()) return found->second;
    return known[number] = reference::parse(number);
}

std::string whole(double value) {
    static std::unordered_map<std::uint64_t, std::string> known;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (known.size() > 1000000) known.clear();
    auto found = known.find(bits);
    if (found != known.end()) return found->second;
    return known[bits] = reference::whole(value);
}

std::string date_of(std::time_t start) {
    char date[64];
    std::size_t length = std::strftime(date, sizeof date, "%a %b %d %H:%M:%S %Y\n", std::localtime(&start));
    return std::string(date, length);
}

}  // namespace

Run run(const std::string& list, const std::string& program, const std::string& path, std::time_t start) {
    std::vector<std::string> pieces = pieces_of(as_text(list));
    std::string name = pieces.empty() ? "" : name_of(pieces[0]);
    std::vector<double> weights;
    std::vector<std::string> texts;
    double total = 0;
    bool cut = false;
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        if (weights.size() == ENTRIES) {
            cut = true;
            break;
        }
        weights.push_back(weight_of(pieces[i]));
        texts.push_back(text_of(pieces[i]));
        total = weights.back() + total;
    }

    Run result{"", "", 0};
    result.out = "%% Generated " + date_of(start) + "%% with command line: " + program + " " + path + "\n";
    result.out += name + " = \\rr" + whole(total) + "\n";
    std::string reset = whole(total + 2);
    double running = 0;
    for (std::size_t j = 0; j < weights.size(); ++j) {
        running = running + weights[j];
        double threshold = j + 1 == weights.size() ? running + 1 : running;
        result.out +=
            "if " + name + " < " + whole(threshold) + " then \"" + texts[j] + ";" + name + "=" + reset + "\"\n";
    }
    if (cut) {
        result.err = "Weight list `" + path + "' cut at 102 entries.\n";
        result.status = 103;
    }
    return result;
}

}  // namespace choicegen::model
