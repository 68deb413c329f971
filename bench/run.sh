#!/usr/bin/env bash
# Whole runs of choicegen against the plain C baseline, each linked
# dynamically and statically, on the 102-entry list: instructions
# (callgrind: repeatable), wall time (hyperfine, all four in one paired
# run), peak RSS, binary size.  Then the number rules' micro-benchmark.
# It measures; it asserts nothing.  Needs valgrind, hyperfine, python3.
# Usage: bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-2000}
out=build/bench
mkdir -p "$out"

cmake --workflow --preset release >/dev/null
cmake --workflow --preset bench >/dev/null
cp build/release/choicegen "$out/choicegen-static"
cp build/bench/choicegen "$out/choicegen-dynamic"
cc -O2 -o "$out/c-dynamic" bench/baseline.c
cc -O2 -static -o "$out/c-static" bench/baseline.c
list=bench/list.txt
# A 1 GB list: the benchmark list, then zeros (sparse, so it costs no disk).
cp "$list" "$out/huge.txt"
truncate -s 1G "$out/huge.txt"

instructions() {   # a cut list ends with a status of its own: not a failure here
    { valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null || true; } |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
# Peak RSS, the median of five runs, in KiB.  Most of it is the binary's
# text, mapped from the page cache in blocks whose size depends on how the
# file got there: each run starts with the program out of the cache.
uncache() {
    python3 -c 'import os, sys; fd = os.open(sys.argv[1], os.O_RDONLY); os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)' "$1"
}
peak_rss() {
    for _ in 1 2 3 4 5; do
        uncache "$1"
        /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
    done | sort -n | sed -n 3p
}

hyperfine -N --warmup 100 --runs "$runs" --export-json "$out/wall.json" \
    -n choicegen-static "$out/choicegen-static $list" -n c-static "$out/c-static $list" \
    -n choicegen-dynamic "$out/choicegen-dynamic $list" -n c-dynamic "$out/c-dynamic $list" >/dev/null 2>&1

declare -A ir rss size
for name in choicegen-static c-static choicegen-dynamic c-dynamic; do
    ir[$name]=$(instructions "$out/$name" "$list")
    rss[$name]=$(peak_rss "$out/$name" "$list")
    size[$name]=$(stat -c %s "$out/$name")
done
huge_ir=$(instructions "$out/choicegen-static" "$out/huge.txt")

values=("${ir[choicegen-static]}" "${ir[c-static]}" "${ir[choicegen-dynamic]}" "${ir[c-dynamic]}"
    "${rss[choicegen-static]}" "${rss[c-static]}" "${rss[choicegen-dynamic]}" "${rss[c-dynamic]}"
    "${size[choicegen-static]}" "${size[c-static]}" "${size[choicegen-dynamic]}" "${size[c-dynamic]}" "$huge_ir")
python3 - "$out/wall.json" "${values[@]}" <<'PY'
import json, statistics, sys
wall = {r["command"]: r["times"] for r in json.load(open(sys.argv[1]))["results"]}
values = sys.argv[2:]
names = ["choicegen-static", "c-static", "choicegen-dynamic", "c-dynamic"]
ir = dict(zip(names, map(int, values[0:4])))
rss = dict(zip(names, map(int, values[4:8])))
size = dict(zip(names, map(int, values[8:12])))
huge = int(values[12])
def us(t): return "%.0f" % (t * 1e6)
print("| build | instructions | wall median µs (min–max) | peak RSS KiB | size bytes |")
print("|---|---:|---:|---:|---:|")
for n in names:
    t = wall[n]
    print("| %s | %d | %s (%s–%s) | %d | %d |" % (n, ir[n], us(statistics.median(t)), us(min(t)), us(max(t)), rss[n], size[n]))
print()
for kind in ["static", "dynamic"]:
    a, b = "choicegen-" + kind, "c-" + kind
    print("choicegen / C, %s: instructions %.2f, wall median %.2f, peak RSS %.2f, size %.2f" % (
        kind, ir[a] / ir[b], statistics.median(wall[a]) / statistics.median(wall[b]), rss[a] / rss[b], size[a] / size[b]))
print("choicegen-static on a 1 GB list: %d instructions (%.2f of the 102-entry list)" % (huge, huge / ir["choicegen-static"]))
PY
echo
build/bench/bench/numbers_bench --benchmark_min_time=0.2 2>/dev/null
