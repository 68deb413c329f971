#include "writer.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "explanation.h"
#include "numbers.h"
#include "platform.h"

namespace choicegen {

namespace {

// Writing ends at the first failure, with its reason: what went out is
// then the start of the script, never one with a piece missing.  A stream
// may take every byte and only mark the error (glibc's custom streams
// do), so its error indicator is looked at too.
void write_out(ScriptOutput& script, const char* bytes, std::size_t size) {
    if (script.error != 0) return;
    bool failed = std::fwrite(bytes, 1, size, script.file) != size || std::ferror(script.file);
    if (failed) script.error = write_failure_reason();
}

void flush(ScriptOutput& script) {
    write_out(script, script.buffer, script.pending);
    script.pending = 0;
}

// Copies text to out at n and returns where it ends.
std::size_t append(char* out, std::size_t n, std::string_view text) {
    std::memcpy(out + n, text.data(), text.size());
    return n + text.size();
}

void put(ScriptOutput& script, std::string_view text) {
    if (script.pending + text.size() > SCRIPT_BUFFER_SIZE) {
        flush(script);
        if (text.size() > SCRIPT_BUFFER_SIZE) {  // a long command word
            write_out(script, text.data(), text.size());
            return;
        }
    }
    std::memcpy(script.buffer + script.pending, text.data(), text.size());
    script.pending += text.size();
}

void put_number(ScriptOutput& script, double value) {
    if (script.pending + WHOLE_SIZE > SCRIPT_BUFFER_SIZE) flush(script);
    script.pending += format_whole(value, script.buffer + script.pending);
}

void put_two_digits(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

bool in_range(int value, int low, int high) { return value >= low && value <= high; }

// Entry j's threshold, running being the total up to it: the running
// total, and for the last entry the total plus 1: a value of the variable
// up to the total itself (the bound the assignment line gives it) is below
// it, so some line's test holds.
double threshold(const WeightList& list, int j, double running) { return j == list.count - 1 ? running + 1 : running; }

}  // namespace

std::size_t format_date(const std::tm* t, char* out) {
    static constexpr char WEEKDAYS[] = "SunMonTueWedThuFriSat";
    static constexpr char MONTHS[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (t == nullptr || !in_range(t->tm_wday, 0, 6) || !in_range(t->tm_mon, 0, 11) || !in_range(t->tm_mday, 1, 31) ||
        !in_range(t->tm_hour, 0, 23) || !in_range(t->tm_min, 0, 59) || !in_range(t->tm_sec, 0, 60)) {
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

void start_script(ScriptOutput& script, std::FILE* file) {
    script.file = file;
    script.pending = 0;
    script.error = 0;
}

void write_header(ScriptOutput& script, std::time_t start, const char* program, const char* path) {
    char date[DATE_SIZE];
    std::size_t length = format_date(local_time(start), date);
    put(script, "%% Generated ");
    put(script, std::string_view(date, length));
    put(script, "%% with command line: ");
    put(script, program);
    put(script, " ");
    put(script, path);
    put(script, "\n");
}

void write_body(ScriptOutput& script, const WeightList& list) {
    note_body(list);
    std::string_view name(list.name, list.name_length);
    put(script, name);
    put(script, " = \\rr");
    put_number(script, list.total);
    put(script, "\n");

    // Every threshold line begins with the same test and ends with the
    // same assignment: each is rendered once.
    char test_bytes[3 + NAME_SIZE + 3];
    std::size_t test = 0;
    test = append(test_bytes, test, "if ");
    test = append(test_bytes, test, name);
    test = append(test_bytes, test, " < ");
    // The line whose test holds first sets the variable to the reset
    // value, the total plus 2: one above the last threshold, and so, where
    // no weight is negative, above every threshold: no later test holds.
    char reset_bytes[2 + NAME_SIZE + WHOLE_SIZE + 2];
    std::size_t reset = 0;
    reset = append(reset_bytes, reset, ";");
    reset = append(reset_bytes, reset, name);
    reset = append(reset_bytes, reset, "=");
    reset += format_whole(list.total + 2, reset_bytes + reset);
    reset = append(reset_bytes, reset, "\"\n");

    constexpr std::string_view THEN = " then \"";
    constexpr std::size_t LINE_SIZE = sizeof test_bytes + WHOLE_SIZE + THEN.size() + TEXT_SIZE + sizeof reset_bytes;
    static_assert(LINE_SIZE <= SCRIPT_BUFFER_SIZE, "a threshold line fits in the buffer");
    double running = 0;
    for (int j = 0; j < list.count; ++j) {
        const Entry& entry = list.entries[j];
        running = running + entry.weight;
        if (script.pending + LINE_SIZE > SCRIPT_BUFFER_SIZE) flush(script);
        char* out = script.buffer;
        std::size_t n = script.pending;
        n = append(out, n, std::string_view(test_bytes, test));
        n += format_whole(threshold(list, j, running), out + n);
        note_threshold(j, threshold(list, j, running));
        n = append(out, n, THEN);
        n = append(out, n, std::string_view(entry.text, entry.length));
        n = append(out, n, std::string_view(reset_bytes, reset));
        script.pending = n;
    }
}

bool finish_script(ScriptOutput& script) {
    flush(script);
    // Nothing is left to flush on the program's unbuffered standard output;
    // a stream with a buffer of its own may fail only here.
    if (script.error == 0 && std::fflush(script.file) != 0) script.error = write_failure_reason();
    return script.error == 0;
}

}  // namespace choicegen
