// Nanoseconds per weight and per whole number, beside the C and C++
// library conversions that do nearly the same job.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "numbers.h"

namespace {

const char* const TYPICAL[] = {"1", "2", "3", "5", "10", "0.5", "2.25", "12", "7", "1.5", "4", "0.75"};
const char* const LONG[] = {"3.14159265358979323846264338327950288", "0.000123456789012345678901234",
                            "98765432109876543210987654321e-20", "1.7976931348623157e308", "4.9406564584124654e-324"};
const char* const TIES[] = {"9007199254740995", "2251799813685251e1",
                            "0.500000000000000055511151231257827021181583404541015625"};

const double WHOLES[] = {3, 4, 7, 8, 443, 445, 0.5, 2.5, 123.25, 1e6};
const double LARGE[] = {1152921504606846976.0, 1e300, 1.7976931348623157e308};

double choicegen_parse(const char* text) { return choicegen::parse_weight(text); }

double from_chars_parse(const char* text) {
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

double strtod_parse(const char* text) { return std::strtod(text, nullptr); }

std::size_t choicegen_whole(double value, char* out) { return choicegen::format_whole(value, out); }

std::size_t snprintf_whole(double value, char* out) {
    return static_cast<std::size_t>(std::snprintf(out, 400, "%.0f", value));
}

template <std::size_t N>
void convert(benchmark::State& state, double (*parse)(const char*), const char* const (&texts)[N]) {
    for (auto _ : state) {
        for (const char* t : texts) benchmark::DoNotOptimize(parse(t));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

template <std::size_t N>
void write_whole(benchmark::State& state, std::size_t (*write)(double, char*), const double (&values)[N]) {
    char out[400];
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(write(v, out));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

BENCHMARK_CAPTURE(convert, typical_parse_weight, choicegen_parse, TYPICAL);
BENCHMARK_CAPTURE(convert, typical_from_chars, from_chars_parse, TYPICAL);
BENCHMARK_CAPTURE(convert, typical_strtod, strtod_parse, TYPICAL);
BENCHMARK_CAPTURE(convert, long_parse_weight, choicegen_parse, LONG);
BENCHMARK_CAPTURE(convert, long_from_chars, from_chars_parse, LONG);
BENCHMARK_CAPTURE(convert, long_strtod, strtod_parse, LONG);
BENCHMARK_CAPTURE(convert, ties_parse_weight, choicegen_parse, TIES);
BENCHMARK_CAPTURE(convert, ties_from_chars, from_chars_parse, TIES);
BENCHMARK_CAPTURE(convert, ties_strtod, strtod_parse, TIES);
BENCHMARK_CAPTURE(write_whole, typical_format_whole, choicegen_whole, WHOLES);
BENCHMARK_CAPTURE(write_whole, typical_snprintf, snprintf_whole, WHOLES);
BENCHMARK_CAPTURE(write_whole, large_format_whole, choicegen_whole, LARGE);
BENCHMARK_CAPTURE(write_whole, large_snprintf, snprintf_whole, LARGE);

}  // namespace

BENCHMARK_MAIN();
