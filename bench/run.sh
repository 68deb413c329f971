#!/usr/bin/env bash
# Did a change make a run slower or bigger?  The release program, static
# as it ships, on the 102-entry list and on a 1 GB one: the instructions
# each whole run takes, counted by valgrind (callgrind) in an empty
# environment, the same every run, beside those of an empty static C
# program linked the same way (the C library's start and exit alone, the
# floor of any run); and the bytes the program loads and
# zeroes (text, data, bss).  Then the number rules' micro-benchmark,
# beside the C and C++ libraries' conversions.  It measures; it asserts
# nothing.  Needs valgrind and Debian's libbenchmark-dev.
# Usage: bench/run.sh [REPETITIONS]   (of each micro-benchmark; 5 unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-5}
out=build/bench

cmake --workflow --preset release >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
program=build/release/choicegen
# The floor: a C program that does nothing, static-pie as the release
# program is.
echo 'int main(void) { return 0; }' >"$out/empty.c"
gcc -O2 -static-pie -o "$out/empty" "$out/empty.c"
# A 1 GB list: the benchmark list, then zeros (sparse, so it costs no disk).
cp bench/list.txt "$out/huge.txt"
truncate -s 1G "$out/huge.txt"

# glibc's start reads every environment variable: an empty one, so that
# the count is the same from any shell.  A cut list ends with a status of
# its own, not a failure here.
instructions() {  # PROGRAM [ARGUMENT]
    local count
    count=$(env -i "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        sed -n 's/^==[0-9]*== Collected : //p')
    [ -n "$count" ] || { echo "valgrind counted no instructions for $*" >&2; return 1; }
    echo "$count"
}
small=$(instructions "$program" bench/list.txt)
huge=$(instructions "$program" "$out/huge.txt")
empty=$(instructions "$out/empty")
echo "| run | instructions |"
echo "|---|---:|"
echo "| choicegen bench/list.txt (102 entries, 2 KB) | $small |"
echo "| choicegen on 1 GB: the same, then zeros | $huge |"
echo "| an empty static C program | $empty |"
echo
size "$program" | awk 'NR == 2 { printf "text %d, data %d, bss %d bytes\n\n", $1, $2, $3 }'

# The machine may be shared: the median of the repetitions.
"$out/bench/numbers_bench" --benchmark_min_time=0.2 --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -v "_mean\|_stddev\|_cv"
