#include "writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "numbers.h"
#include "test_files.h"
#include "time_zone.h"

namespace choicegen {
namespace {

std::string date_of(const std::tm* t) {
    char out[DATE_SIZE];
    std::size_t n = format_date(t, out);
    EXPECT_EQ(out[n], '\0');
    return std::string(out, n);
}

std::tm time_of(int year, int month, int day, int hour, int minute, int second, int weekday) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_wday = weekday;
    return t;
}

TEST(FormatDate, FixedEnglishNamesAndZeroPadding) {
    std::tm t = time_of(2007, 1, 5, 14, 3, 9, 5);
    EXPECT_EQ(date_of(&t), "Fri Jan 05 14:03:09 2007\n");
    t = time_of(1999, 12, 31, 0, 0, 0, 0);
    EXPECT_EQ(date_of(&t), "Sun Dec 31 00:00:00 1999\n");
    t = time_of(10000, 3, 1, 23, 59, 60, 6);
    EXPECT_EQ(date_of(&t), "Sat Mar 01 23:59:60 10000\n");
    t = time_of(999, 7, 4, 9, 30, 0, 3);
    EXPECT_EQ(date_of(&t), "Wed Jul 04 09:30:00 0999\n");
    t = time_of(-44, 3, 15, 12, 0, 0, 2);  // before the year 0: signed
    EXPECT_EQ(date_of(&t), "Tue Mar 15 12:00:00 -0044\n");
    // The widest years there are: the line fills the buffer.
    t.tm_year = INT_MAX;
    EXPECT_EQ(date_of(&t), "Tue Mar 15 12:00:00 2147485547\n");
    t.tm_year = INT_MIN;
    EXPECT_EQ(date_of(&t), "Tue Mar 15 12:00:00 -2147481748\n");
    EXPECT_EQ(date_of(&t).size() + 1, DATE_SIZE);
    t = time_of(0, 1, 1, 0, 0, 0, 6);  // the year 0 is not signed
    EXPECT_EQ(date_of(&t), "Sat Jan 01 00:00:00 0000\n");
}

TEST(FormatDate, NoTimeStillGivesALine) {
    EXPECT_EQ(date_of(nullptr), "??? ??? ?? ??:??:?? ????\n");
    // Each field just outside its range, on either side.
    const struct {
        int std::tm::*field;
        int low, high;
    } fields[] = {{&std::tm::tm_wday, 0, 6},  {&std::tm::tm_mon, 0, 11}, {&std::tm::tm_mday, 1, 31},
                  {&std::tm::tm_hour, 0, 23}, {&std::tm::tm_min, 0, 59}, {&std::tm::tm_sec, 0, 60}};
    for (const auto& f : fields) {
        for (int value : {f.low - 1, f.high + 1}) {
            std::tm t = time_of(2007, 1, 5, 14, 3, 9, 5);
            t.*f.field = value;
            EXPECT_EQ(date_of(&t), "??? ??? ?? ??:??:?? ????\n") << value;
        }
    }
}

std::string body_of(const char* name, std::initializer_list<double> weights, const char* text = "t") {
    static WeightList list;
    list.count = 0;
    list.total = 0;
    list.name_length = std::strlen(name);
    std::memcpy(list.name, name, list.name_length);
    for (double w : weights) {
        Entry& e = list.entries[list.count++];
        e.weight = w;
        e.length = static_cast<unsigned char>(std::strlen(text));
        std::memcpy(e.text, text, e.length);
        list.total = w + list.total;
    }
    std::FILE* out = testing::temporary_file();
    static ScriptOutput script;
    start_script(script, out);
    write_body(script, list);
    EXPECT_TRUE(finish_script(script));
    std::string bytes = testing::contents(out);
    std::fclose(out);
    return bytes;
}

TEST(WriteBody, ThresholdsAndResetValue) {
    EXPECT_EQ(body_of("v", {}), "v = \\rr0\n");
    EXPECT_EQ(body_of("v", {5}), "v = \\rr5\nif v < 6 then \"t;v=7\"\n");
    EXPECT_EQ(body_of("v", {1, 0, 2}),
              "v = \\rr3\nif v < 1 then \"t;v=5\"\nif v < 1 then \"t;v=5\"\nif v < 4 then \"t;v=5\"\n");
    EXPECT_EQ(body_of("v", {1, 0}), "v = \\rr1\nif v < 1 then \"t;v=3\"\nif v < 2 then \"t;v=3\"\n");
    EXPECT_EQ(body_of("v", {0, 1}), "v = \\rr1\nif v < 0 then \"t;v=3\"\nif v < 2 then \"t;v=3\"\n");
    EXPECT_EQ(body_of("v", {0.5, 2}), "v = \\rr3\nif v < 1 then \"t;v=5\"\nif v < 4 then \"t;v=5\"\n");
    EXPECT_EQ(body_of("v", {-0.25}), "v = \\rr-0\nif v < 1 then \"t;v=2\"\n");
    // From 2^53 on, adding 1 twice is not adding 2: the last threshold and
    // the reset value are each one sum.
    EXPECT_EQ(body_of("v", {9007199254740992}),
              "v = \\rr9007199254740992\nif v < 9007199254740992 then \"t;v=9007199254740994\"\n");
    EXPECT_EQ(body_of("v", {1, 9007199254740992, 1}),
              "v = \\rr9007199254740992\nif v < 1 then \"t;v=9007199254740994\"\n"
              "if v < 9007199254740992 then \"t;v=9007199254740994\"\n"
              "if v < 9007199254740992 then \"t;v=9007199254740994\"\n");
    EXPECT_EQ(body_of("v", {1e308, 1e308}),
              "v = \\rrinf\nif v < 1" + std::string(308, '0') + " then \"t;v=inf\"\nif v < inf then \"t;v=inf\"\n");
}

// A sum past the largest double is infinite and stays so; an infinity
// meeting the other one gives nan.  Arithmetic that keeps a wider exponent
// range brings such sums back, or gives the other infinity.
TEST(WriteBody, SumsPastTheLargestDouble) {
    const std::string e308 = "1" + std::string(308, '0');
    const std::string largest = "17976931348623157" + std::string(292, '0');
    auto body = [](std::initializer_list<std::string> thresholds, const std::string& total, std::string reset = "") {
        if (reset.empty()) reset = total;  // inf or nan, and 2 more of it
        std::string bytes = "v = \\rr" + total + "\n";
        for (const std::string& t : thresholds) bytes += "if v < " + t + " then \"t;v=" + reset + "\"\n";
        return bytes;
    };
    constexpr const char* RANGE = "a sum past the largest double came back: " CHOICEGEN_DOUBLE_ROUNDING;
    EXPECT_EQ(body_of("v", {1e308, 1e308, -1e308, -1e308, 5}), body({e308, "inf", "inf", "inf", "inf"}, "inf"))
        << RANGE;
    EXPECT_EQ(body_of("v", {-1e308, -1e308, 1e308, 1e308}), body({"-" + e308, "-inf", "-inf", "-inf"}, "-inf"))
        << RANGE;
    EXPECT_EQ(body_of("v", {1e308, 1e308, -INFINITY}), body({e308, "inf", "nan"}, "nan")) << RANGE;
    EXPECT_EQ(body_of("v", {-1e308, -1e308, INFINITY, 1}), body({"-" + e308, "-inf", "nan", "nan"}, "nan")) << RANGE;
    EXPECT_EQ(body_of("v", {INFINITY, -INFINITY}), body({"inf", "nan"}, "nan"));
    // Half a unit past the largest double rounds up to inf (its last bit is
    // odd); less than half rounds back down to it.
    EXPECT_EQ(body_of("v", {DBL_MAX, 0x1p970, -DBL_MAX}), body({largest, "inf", "inf"}, "inf")) << RANGE;
    EXPECT_EQ(body_of("v", {DBL_MAX, 0x1.fffp969, -DBL_MAX}), body({largest, largest, "1"}, "0", "2")) << RANGE;
}

TEST(WriteBody, NamesAndTextsVerbatim) {
    EXPECT_EQ(body_of("x\"y", {1}, "a \"q\"; b\\"), "x\"y = \\rr1\nif x\"y < 2 then \"a \"q\"; b\\;x\"y=3\"\n");
}

TEST(WriteHeader, CommandWords) {
    std::FILE* out = testing::temporary_file();
    static ScriptOutput script;
    start_script(script, out);
    write_header(script, 0, "prog", "a%s b.txt");
    EXPECT_TRUE(finish_script(script));
    std::string bytes = testing::contents(out);
    std::fclose(out);
    ASSERT_EQ(bytes.size(), 13 + 25 + 37u);
    EXPECT_EQ(bytes.substr(0, 13), "%% Generated ");
    EXPECT_EQ(bytes.substr(38), "%% with command line: prog a%s b.txt\n");
}

TEST(WriteHeader, LocalDateOfTheStartTime) {
    // Each zone with, beside it, the same zone's offset from UTC at that
    // start as a zone of its own: what a WASI program is handed instead,
    // since its C library has no zone rules.
    const struct {
        const char* zone;
        const char* fixed;
        std::time_t start;
        const char* line;
    } cases[] = {
        {"UTC", "UTC0", 1168005789, "Fri Jan 05 14:03:09 2007"},  // a day below 10
        {"UTC", "UTC0", 946684800, "Sat Jan 01 00:00:00 2000"},   // midnight
        {"UTC", "UTC0", 1709251199, "Thu Feb 29 23:59:59 2024"},  // a leap day
        {"JST-9", "UTC-09:00", 1168005789, "Fri Jan 05 23:03:09 2007"},
        {"JST-9", "UTC-09:00", 1709132400, "Thu Feb 29 00:00:00 2024"},                  // east of UTC, the next day
        {"IST-5:30", "UTC-05:30", 1168005789, "Fri Jan 05 19:33:09 2007"},               // half an hour
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+05:00", 946684800, "Fri Dec 31 19:00:00 1999"},  // west of UTC, the year before
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+04:00", 1183644189, "Thu Jul 05 10:03:09 2007"},  // daylight saving time
        // The last second of standard time and the first of daylight
        // saving time, and the other way round.
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+05:00", 1772953199, "Sun Mar 08 01:59:59 2026"},
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+04:00", 1772953200, "Sun Mar 08 03:00:00 2026"},
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+04:00", 1793512799, "Sun Nov 01 01:59:59 2026"},
        {"EST5EDT,M3.2.0,M11.1.0", "UTC+05:00", 1793512800, "Sun Nov 01 01:00:00 2026"},
        // Past the 32-bit clock's end (the casts keep such a build compiling
        // and failing here).
        {"UTC", "UTC0", static_cast<std::time_t>(2147483648LL), "Tue Jan 19 03:14:08 2038"},
        {"JST-9", "UTC-09:00", static_cast<std::time_t>(4119336000LL), "Thu Jul 15 21:00:00 2100"},
    };
    for (const auto& c : cases) {
#ifdef __wasi__
        // Zone rules are the runner's there (cli.date_window runs them).
        std::initializer_list<const char*> zones = {c.fixed};
#else
        std::initializer_list<const char*> zones = {c.zone, c.fixed};
#endif
        for (const char* zone : zones) {
            testing::set_time_zone(zone);
            std::FILE* out = testing::temporary_file();
            static ScriptOutput script;
            start_script(script, out);
            write_header(script, c.start, "prog", "list.txt");
            EXPECT_TRUE(finish_script(script));
            std::string bytes = testing::contents(out);
            std::fclose(out);
            EXPECT_EQ(bytes, std::string("%% Generated ") + c.line + "\n%% with command line: prog list.txt\n")
                << zone << " " << c.start;
        }
    }
    testing::set_time_zone("UTC");
}

}  // namespace
}  // namespace choicegen

namespace choicegen {
namespace {

TEST(WriteScript, LongerThanItsBuffer) {
    // The widest script there is: longest name and texts, 102 entries,
    // numbers of 309 digits and a sign.  It goes out in several writes.
    static WeightList list;
    list.count = 0;
    std::string name(NAME_SIZE - 1, 'n'), text(TEXT_SIZE - 1, 't');
    std::memcpy(list.name, name.data(), name.size());
    list.name_length = name.size();
    for (std::size_t i = 0; i < MAX_ENTRIES; ++i) {
        Entry& e = list.entries[list.count++];
        e.weight = i == 0 ? -DBL_MAX : 0;  // every sum, and each sum plus 1 or 2, is -DBL_MAX
        std::memcpy(e.text, text.data(), text.size());
        e.length = static_cast<unsigned char>(text.size());
    }
    list.total = -DBL_MAX;
    // A path longer than the buffer, paths that leave too little room in
    // it for the name or for the total, and one after which the 17th
    // threshold line, 886 bytes, starts 880 bytes before the buffer's end:
    // no room to spare.
    for (std::size_t path_length :
         {std::size_t{40000}, SCRIPT_BUFFER_SIZE - 100, SCRIPT_BUFFER_SIZE - 300, std::size_t{844}}) {
        std::string path(path_length, 'p');
        std::FILE* out = testing::temporary_file();
        static ScriptOutput script;
        start_script(script, out);
        write_header(script, 0, "prog", path.c_str());
        write_body(script, list);
        EXPECT_TRUE(finish_script(script));
        std::string bytes = testing::contents(out);
        std::fclose(out);

        const std::string lowest = "-17976931348623157" + std::string(292, '0');
        std::string expected = "%% with command line: prog " + path + "\n" + name + " = \\rr" + lowest + "\n";
        for (std::size_t j = 0; j < MAX_ENTRIES; ++j)
            expected += "if " + name + " < " + lowest + " then \"" + text + ";" + name + "=" + lowest + "\"\n";
        ASSERT_GT(bytes.size(), 38u);
        EXPECT_GT(expected.size(), 4 * SCRIPT_BUFFER_SIZE);
        EXPECT_EQ(bytes.substr(38), expected) << path_length;
    }
}

#if defined(__GLIBC__) || defined(__wasi__)
// A stream that takes the writes before number fail_at (counted from 1)
// and fails from it on, for the reason the test sets, as a disk that has
// filled up.
struct FailingSink {
    int reason;
    int fail_at;
    int writes;
    std::string taken;
    std::size_t offered_after_failure;
};

ssize_t failing_write(void* cookie, const char* bytes, size_t size) {
    auto* sink = static_cast<FailingSink*>(cookie);
    if (++sink->writes < sink->fail_at) {
        sink->taken.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    if (sink->writes > sink->fail_at) sink->offered_after_failure += size;
    errno = sink->reason;
    return -1;
}

// An unbuffered stream on sink, as the program's standard output is.
std::FILE* stream_on(FailingSink& sink) {
    std::FILE* out = fopencookie(&sink, "w", cookie_io_functions_t{nullptr, failing_write, nullptr, nullptr});
    if (out != nullptr) std::setvbuf(out, nullptr, _IONBF, 0);
    return out;
}
#endif

TEST(FinishScript, KeepsTheReasonOfTheFirstFailedWrite) {
#if defined(__GLIBC__) || defined(__wasi__)
    FailingSink sink{ENOSPC, 1, 0, {}, 0};
    std::FILE* out = stream_on(sink);
    ASSERT_NE(out, nullptr);
    static ScriptOutput script;
    start_script(script, out);
    std::string path(2 * SCRIPT_BUFFER_SIZE, 'p');  // more than the buffer: written at once
    write_header(script, 0, "prog", path.c_str());
    ASSERT_GT(sink.writes, 0);
    // Were there a later write, it would fail for another reason.
    sink.reason = EIO;
    int writes_before_finish = sink.writes;
    EXPECT_FALSE(finish_script(script));
    EXPECT_EQ(sink.writes, writes_before_finish) << "written on after a failure";
    EXPECT_EQ(script.error, ENOSPC);
    std::fclose(out);

    // The next script starts without the failure.
    std::FILE* file = testing::temporary_file();
    ASSERT_NE(file, nullptr);
    start_script(script, file);
    write_header(script, 0, "prog", "list.txt");
    EXPECT_TRUE(finish_script(script));
    EXPECT_NE(testing::contents(file).find("%% with command line: prog list.txt\n"), std::string::npos);
    std::fclose(file);
#else
    GTEST_SKIP() << "needs a stream that fails on demand: fopencookie, which Windows lacks";
#endif
}

TEST(FinishScript, WhatWentOutBeforeAFailureIsTheStartOfTheScript) {
#if defined(__GLIBC__) || defined(__wasi__)
    // A script of several buffers, whichever of its writes fails first.
    static WeightList list;
    list.count = 0;
    std::memcpy(list.name, "v", 1);
    list.name_length = 1;
    for (std::size_t i = 0; i < MAX_ENTRIES; ++i) {
        Entry& e = list.entries[list.count++];
        e.weight = 1e300;
        std::memset(e.text, 't', TEXT_SIZE - 1);
        e.length = TEXT_SIZE - 1;
    }
    list.total = 1e300 * MAX_ENTRIES;
    static ScriptOutput script;
    FailingSink whole{0, 1000, 0, {}, 0};  // fails none
    std::FILE* out = stream_on(whole);
    ASSERT_NE(out, nullptr);
    start_script(script, out);
    write_header(script, 0, "prog", "list.txt");
    write_body(script, list);
    ASSERT_TRUE(finish_script(script));
    std::fclose(out);
    ASSERT_GE(whole.writes, 3);

    for (int fail_at = 1; fail_at <= whole.writes; ++fail_at) {
        FailingSink sink{EIO, fail_at, 0, {}, 0};
        out = stream_on(sink);
        ASSERT_NE(out, nullptr);
        start_script(script, out);
        write_header(script, 0, "prog", "list.txt");
        write_body(script, list);
        EXPECT_FALSE(finish_script(script));
        EXPECT_EQ(script.error, EIO);
        EXPECT_EQ(sink.taken, whole.taken.substr(0, sink.taken.size())) << fail_at;
        // glibc offers an unbuffered stream the last byte of a write that
        // failed once more, in the same call: nothing else may follow.
        EXPECT_LE(sink.offered_after_failure, 1u) << "written on after write " << fail_at << " failed";
        std::fclose(out);
    }
#else
    GTEST_SKIP() << "needs a stream that fails on demand: fopencookie, which Windows lacks";
#endif
}

TEST(FinishScript, AFailureOnlyTheLastFlushSees) {
#if defined(__GLIBC__) || defined(__wasi__)
    // A stream with a buffer of its own takes every write of a short
    // script and fails only as it hands the bytes on, at the end.
    FailingSink sink{ENOSPC, 1, 0, {}, 0};
    std::FILE* out = fopencookie(&sink, "w", cookie_io_functions_t{nullptr, failing_write, nullptr, nullptr});
    ASSERT_NE(out, nullptr);
    static char buffer[4 * SCRIPT_BUFFER_SIZE];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    static ScriptOutput script;
    start_script(script, out);
    write_header(script, 0, "prog", "list.txt");
    EXPECT_FALSE(finish_script(script));
    EXPECT_EQ(script.error, ENOSPC);
    std::fclose(out);
#else
    GTEST_SKIP() << "needs a stream that fails on demand: fopencookie, which Windows lacks";
#endif
}

TEST(FinishScript, AFailureWithoutAReasonIsStillAFailure) {
#if defined(__GLIBC__) || defined(__wasi__)
    FailingSink sink{0, 1, 0, {}, 0};  // fails and gives no reason: errno 0
    std::FILE* out = stream_on(sink);
    ASSERT_NE(out, nullptr);
    static ScriptOutput script;
    start_script(script, out);
    write_header(script, 0, "prog", "list.txt");
    errno = 0;
    EXPECT_FALSE(finish_script(script));
    EXPECT_EQ(script.error, EIO);
    std::fclose(out);
#else
    GTEST_SKIP() << "needs a stream that fails on demand: fopencookie, which Windows lacks";
#endif
}

}  // namespace
}  // namespace choicegen
