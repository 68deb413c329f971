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

template <std::size_t N>
void parse_weight(benchmark::State& state, const char* const (&texts)[N]) {
    for (auto _ : state) {
        for (const char* t : texts) benchmark::DoNotOptimize(choicegen::parse_weight(t));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

template <std::size_t N>
void from_chars(benchmark::State& state, const char* const (&texts)[N]) {
    for (auto _ : state) {
        for (const char* t : texts) {
            double d = 0;
            std::from_chars(t, t + std::strlen(t), d);
            benchmark::DoNotOptimize(d);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

template <std::size_t N>
void strtod(benchmark::State& state, const char* const (&texts)[N]) {
    for (auto _ : state) {
        for (const char* t : texts) benchmark::DoNotOptimize(std::strtod(t, nullptr));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

const double WHOLES[] = {3, 4, 7, 8, 443, 445, 0.5, 2.5, 123.25, 1e6};
const double LARGE[] = {1152921504606846976.0, 1e300, 1.7976931348623157e308};

template <std::size_t N>
void format_whole(benchmark::State& state, const double (&values)[N]) {
    char out[choicegen::WHOLE_SIZE];
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(choicegen::format_whole(v, out));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

template <std::size_t N>
void snprintf_whole(benchmark::State& state, const double (&values)[N]) {
    char out[400];
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.0f", v));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * N));
}

BENCHMARK_CAPTURE(parse_weight, typical, TYPICAL);
BENCHMARK_CAPTURE(from_chars, typical, TYPICAL);
BENCHMARK_CAPTURE(strtod, typical, TYPICAL);
BENCHMARK_CAPTURE(parse_weight, long, LONG);
BENCHMARK_CAPTURE(from_chars, long, LONG);
BENCHMARK_CAPTURE(strtod, long, LONG);
BENCHMARK_CAPTURE(parse_weight, ties, TIES);
BENCHMARK_CAPTURE(from_chars, ties, TIES);
BENCHMARK_CAPTURE(strtod, ties, TIES);
BENCHMARK_CAPTURE(format_whole, typical, WHOLES);
BENCHMARK_CAPTURE(snprintf_whole, typical, WHOLES);
BENCHMARK_CAPTURE(format_whole, large, LARGE);
BENCHMARK_CAPTURE(snprintf_whole, large, LARGE);

}  // namespace

BENCHMARK_MAIN();
