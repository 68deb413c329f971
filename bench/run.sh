#!/usr/bin/env bash
# Whole runs of choicegen against the plain C baseline, each linked
# dynamically and statically, on the 102-entry list: instructions
# (callgrind, in an empty environment: the same count every time), wall
# time (the four programs in turn, round after round), peak RSS, text and
# data size.  Then the number rules' micro-benchmark.  It measures; it asserts
# nothing.  Needs valgrind, python3 and GNU time.
# Usage: bench/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-2000}
out=build/bench
built=$out/built
mkdir -p "$built"

cmake --workflow --preset release >/dev/null
cmake --workflow --preset bench >/dev/null
cc -O2 -o "$built/c-dynamic" bench/baseline.c
cc -O2 -static -o "$built/c-static" bench/baseline.c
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

# glibc's start-up reads every environment variable (about 570
# instructions each), so a count taken in a shell depends on the shell:
# the program runs in an empty environment.
valgrind=$(command -v valgrind)
instructions() {   # a cut list ends with a status of its own: not a failure here
    { env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# Peak RSS, the median of five runs, in KiB.
peak_rss() {
    for _ in 1 2 3 4 5; do
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p
}

declare -A ir rss size
for name in "${names[@]}"; do
    ir[$name]=$(instructions "$out/$name" "$list")
    rss[$name]=$(peak_rss "$out/$name" "$list")
    # What is loaded: text and data, the same whether the file is stripped or not.
    size[$name]=$(size "$out/$name" | awk 'NR == 2 { print $1 + $2 }')
done
huge_ir=$(instructions "$out/choicegen-static" "$out/huge.txt")

args=()
for name in "${names[@]}"; do args+=("$name" "${ir[$name]}" "${rss[$name]}" "${size[$name]}"); done
python3 - "$rounds" "$out" "$list" "$huge_ir" "${args[@]}" <<'PY'
import os, statistics, sys, time

rounds, out, weight_list, huge = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
rest = sys.argv[5:]
names = rest[0::4]
ir = dict(zip(names, map(int, rest[1::4])))
rss = dict(zip(names, map(int, rest[2::4])))
size = dict(zip(names, map(int, rest[3::4])))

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
print("| build | instructions | wall median µs (min–max) | peak RSS KiB | text + data bytes |")
print("|---|---:|---:|---:|---:|")
for n in names:
    t = wall[n]
    print("| %s | %d | %s (%s–%s) | %d | %d |" % (n, ir[n], us(statistics.median(t)), us(min(t)), us(max(t)), rss[n], size[n]))
print()
for kind in ["static", "dynamic"]:
    a, b = "choicegen-" + kind, "c-" + kind
    # The ratio of each round's pair of runs, then their median.
    paired = statistics.median(x / y for x, y in zip(wall[a], wall[b]))
    print("- %s: choicegen / C instructions %.2f, wall %.2f (median of %d rounds' ratios), peak RSS %.2f, size %.2f." % (
        kind, ir[a] / ir[b], paired, rounds, rss[a] / rss[b], size[a] / size[b]))
print("- choicegen-static on a 1 GB list: %d instructions (%.2f of the 102-entry list)." % (huge, huge / ir["choicegen-static"]))
PY
echo
build/bench/bench/numbers_bench --benchmark_min_time=0.2 2>/dev/null
