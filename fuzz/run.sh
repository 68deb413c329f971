#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (default 20) on a copy
# of its seeds.  A finding stops with the crashing input in
# build/fuzz/findings/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/targets.sh
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
    corpus=build/fuzz/corpus/$target
    seed_corpus "$target" "$corpus"
    echo "== $target: $seconds s"
    status=0
    "build/fuzz/fuzz/${target}_fuzz" -max_len="${max_len[$target]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$target-" "$corpus" >"build/fuzz/$target.log" 2>&1 || status=$?
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY|Test unit written' "build/fuzz/$target.log" || true
    [ "$status" = 0 ] || { echo "$target: a finding (status $status), see build/fuzz/findings/ and build/fuzz/$target.log"; exit 1; }
done
