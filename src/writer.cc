#include "writer.h"

#include <cstring>
#include <string_view>

#include "numbers.h"

namespace choicegen {

namespace {

// The longest threshold line: two names, a text and two numbers.
constexpr std::size_t LINE_SIZE = 3 + 2 * (NAME_SIZE + WHOLE_SIZE) + TEXT_SIZE + 16;

struct Line {
    char bytes[LINE_SIZE];
    std::size_t length;
};

void put(Line& line, std::string_view text) {
    std::memcpy(line.bytes + line.length, text.data(), text.size());
    line.length += text.size();
}

void put_number(Line& line, double value) { line.length += format_whole(value, line.bytes + line.length); }

void put_two_digits(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::size_t format_date(const std::tm* t, char* out) {
    static constexpr char WEEKDAYS[] = "SunMonTueWedThuFriSat";
    static constexpr char MONTHS[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (t == nullptr || !in_range(t->tm_wday, 0, 6) || !in_range(t->tm_mon, 0, 11) ||
        !in_range(t->tm_mday, 1, 31) || !in_range(t->tm_hour, 0, 23) || !in_range(t->tm_min, 0, 59) ||
        !in_range(t->tm_sec, 0, 60)) {
        static constexpr char UNKNOWN[] = "??? ??? ?? ??:??:?? ????\n";
        std::memcpy(out, UNKNOWN, sizeof UNKNOWN);
        return sizeof UNKNOWN - 1;
    }
    char* p = out;
    std::memcpy(p, WEEKDAYS + 3 * t->tm_wday, 3);
    p[3] = ' ';
    std::memcpy(p + 4, MONTHS + 3 * t->tm_mon, 3);
    p[7] = ' ';
    put_two_digits(p + 8, t->tm_mday);
    p[10] = ' ';
    put_two_digits(p + 11, t->tm_hour);
    p[13] = ':';
    put_two_digits(p + 14, t->tm_min);
    p[16] = ':';
    put_two_digits(p + 17, t->tm_sec);
    p[19] = ' ';
    p += 20;
    // Four digits, more in a year past 9999.
    long long year = 1900LL + t->tm_year;
    if (year < 0) {
        *p++ = '-';
        year = -year;
    }
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + year % 10);
        year /= 10;
    } while (year != 0 || n < 4);
    while (n > 0) *p++ = digits[--n];
    *p++ = '\n';
    *p = '\0';
    return static_cast<std::size_t>(p - out);
}

void write_header(std::FILE* out, std::time_t start, const char* program, const char* path) {
    char date[DATE_SIZE];
    std::size_t length = format_date(std::localtime(&start), date);
    std::fputs("%% Generated ", out);
    std::fwrite(date, 1, length, out);
    std::fputs("%% with command line: ", out);
    std::fputs(program, out);
    std::fputc(' ', out);
    std::fputs(path, out);
    std::fputc('\n', out);
}

void write_body(std::FILE* out, const WeightList& list) {
    std::string_view name(list.name, list.name_length);
    Line line;
    line.length = 0;
    put(line, name);
    put(line, " = \\rr");
    put_number(line, list.total);
    put(line, "\n");
    std::fwrite(line.bytes, 1, line.length, out);

    // Every line ends with the same assignment: render it once.
    Line reset;
    reset.length = 0;
    put(reset, ";");
    put(reset, name);
    put(reset, "=");
    put_number(reset, list.total + 2);
    put(reset, "\"\n");

    double running = 0;
    for (int j = 0; j < list.count; ++j) {
        const Entry& entry = list.entries[j];
        running = running + entry.weight;
        double threshold = j == list.count - 1 ? running + 1 : running;
        line.length = 0;
        put(line, "if ");
        put(line, name);
        put(line, " < ");
        put_number(line, threshold);
        put(line, " then \"");
        put(line, std::string_view(entry.text, entry.length));
        put(line, std::string_view(reset.bytes, reset.length));
        std::fwrite(line.bytes, 1, line.length, out);
    }
}

}  // namespace choicegen
