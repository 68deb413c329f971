#!/usr/bin/env bash
# Whole runs of choicegen against the plain C baseline, each linked
# dynamically and statically, on the 102-entry list: instructions counted
# natively (single-stepped, in an empty environment) and where they go,
# wall time (the four programs in turn, round after round), peak RSS
# (VmHWM at exit), text and data size.  Then the number rules'
# micro-benchmark.  It measures; it asserts nothing.  x86-64 Linux; needs
# python3 and a C compiler.
# Usage: bench/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-2000}
out=build/bench
built=$out/built
mkdir -p "$built"

# The release program, and the same dynamically linked with the
# micro-benchmark.
cmake --workflow --preset release >/dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBUILD_TESTING=OFF -DCHOICEGEN_BENCH=ON >/dev/null
cmake --build build/bench -j 4 >/dev/null
cc -O2 -o "$built/c-dynamic" bench/baseline.c
cc -O2 -static -o "$built/c-static" bench/baseline.c
cc -O2 -o "$out/traced_run" bench/traced_run.c
list=bench/list.txt
# A 1 GB list: the benchmark list, then zeros (sparse, so it costs no disk).
cp "$list" "$out/huge.txt"
truncate -s 1G "$out/huge.txt"
names=(choicegen-static c-static choicegen-dynamic c-dynamic)

# How a binary came into the page cache (written by the linker, copied,
# read back from disk) changes its wall time and the RSS of its mapped
# text, so every program is copied, written out and evicted, and then
# read back by its first run below.
cp build/release/choicegen "$out/choicegen-static"
cp build/bench/choicegen "$out/choicegen-dynamic"
cp "$built/c-static" "$built/c-dynamic" "$out/"
python3 - "${names[@]/#/$out/}" <<'PY'
import os, sys
for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    os.fsync(fd)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)
PY

# glibc's start-up reads every environment variable, so a count taken in
# a shell depends on the shell: the program runs in an empty environment.
# A cut list ends with a status of its own: not a failure here.
steps() { env -i "$out/traced_run" -s "$@" 2>&1 >/dev/null || true; }
field() { sed -n "s/^$1 //p" <<<"$2"; }
# The median, minimum and maximum of 21 runs, in KiB: a PIE program's
# load address changes every run, and with it how much of the mapped text
# each page fault brings in.
peak_rss() {
    for _ in $(seq 21); do "$out/traced_run" "$@" 2>&1 >/dev/null | sed -n 's/^peak_rss_kib //p'; done |
        sort -n | sed -n '1p; 11p; $p' | { read -r low; read -r middle; read -r high; echo "$middle $low $high"; }
}

declare -A ir rss size split
for name in "${names[@]}"; do
    rss[$name]=$(peak_rss "$out/$name" "$list")
    counted=$(steps "$out/$name" "$list")
    ir[$name]=$(field instructions "$counted")
    before=$(field before_main "$counted")
    in_main=$(field in_main "$counted")
    split[$name]="$before $in_main $((ir[$name] - before - in_main))"
    [ "$name" = c-static ] && c_static_steps=$counted
    # What is loaded: text and data, the same whether the file is stripped or not.
    size[$name]=$(size "$out/$name" | awk 'NR == 2 { print $1 + $2 }')
done
huge_ir=$(field instructions "$(steps "$out/choicegen-static" "$out/huge.txt")")

# The C library's start in the static baseline (the one with symbols; the
# static choicegen runs the same code): its calls by name, callees included.
echo "The C library's start in c-static, instructions by call before main (callees included):"
grep '^call ' <<<"$c_static_steps" | python3 -c '
import collections, subprocess, sys
names = {}
for line in subprocess.run(["nm", sys.argv[1]], capture_output=True, text=True).stdout.splitlines():
    fields = line.split()
    if len(fields) == 3: names.setdefault(int(fields[0], 16), fields[2])
total = collections.Counter()
calls = collections.Counter()
for line in sys.stdin:
    _, address, count = line.split()
    name = names.get(int(address, 16), address)
    if name == "__libc_start_call_main": continue  # main and exit
    total[name] += int(count)
    calls[name] += 1
for name, count in total.most_common(8):
    print("- %s: %d (%d call%s)" % (name, count, calls[name], "" if calls[name] == 1 else "s"))
' "$out/c-static"
echo "- its own code (the processor's features and cache sizes, inlined): $(field self "$c_static_steps")"
echo

args=()
for name in "${names[@]}"; do args+=("$name" "${ir[$name]}" ${rss[$name]} "${size[$name]}" ${split[$name]}); done
python3 - "$rounds" "$out" "$list" "$huge_ir" "${args[@]}" <<'PY'
import os, statistics, sys, time

rounds, out, weight_list, huge = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
rest = sys.argv[5:]
names = rest[0::9]
ir, rss, rss_low, rss_high, size, before, in_main, after = (
    dict(zip(names, map(int, rest[i::9]))) for i in range(1, 9))

# Wall time: the programs take turns, each round starting with the next one,
# so that a change in the machine's load falls on all of them alike; each
# run is spawned straight, in an empty environment, its output discarded.
null = os.open(os.devnull, os.O_WRONLY)
def run(name):
    path = os.path.join(out, name)
    start = time.perf_counter_ns()
    pid = os.posix_spawn(path, [path, weight_list], {}, file_actions=[(os.POSIX_SPAWN_DUP2, null, 1)])
    os.waitpid(pid, 0)
    return time.perf_counter_ns() - start
for _ in range(50):
    for name in names:
        run(name)
wall = {name: [] for name in names}
for r in range(rounds):
    for name in names[r % len(names):] + names[:r % len(names)]:
        wall[name].append(run(name))

def us(ns): return "%.0f" % (ns / 1000)
print("| build | instructions | wall median µs (min–max) | peak RSS median KiB (min–max) | text + data bytes |")
print("|---|---:|---:|---:|---:|")
for n in names:
    t = wall[n]
    print("| %s | %d | %s (%s–%s) | %d (%d–%d) | %d |" % (n, ir[n], us(statistics.median(t)), us(min(t)), us(max(t)),
                                                       rss[n], rss_low[n], rss_high[n], size[n]))
print()
for kind in ["static", "dynamic"]:
    a, b = "choicegen-" + kind, "c-" + kind
    # The ratio of each round's pair of runs, then their median.
    paired = statistics.median(x / y for x, y in zip(wall[a], wall[b]))
    print("- %s: choicegen / C instructions %.2f, wall %.2f (median of %d rounds' ratios), peak RSS %.2f, size %.2f." % (
        kind, ir[a] / ir[b], paired, rounds, rss[a] / rss[b], size[a] / size[b]))
print()
print("| build | before main | in main | after main |")
print("|---|---:|---:|---:|")
for n in names:
    print("| %s | %d | %d | %d |" % (n, before[n], in_main[n], after[n]))
print()
print("- choicegen-static on a 1 GB list: %d instructions (%.2f of the 102-entry list)." % (huge, huge / ir["choicegen-static"]))
PY
echo
# Five repetitions, their median: the machine may be shared.
build/bench/bench/numbers_bench --benchmark_min_time=0.2 --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -v "_mean\|_stddev\|_cv"
