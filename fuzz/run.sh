#!/usr/bin/env bash
# Builds the fuzz targets and runs each for SECONDS (default 20) on a copy
# of its seeds; the run target starts from the golden and example lists.
# A finding stops with the crashing input in build/fuzz/findings/.
# Usage: fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/findings
# Inputs as long as each target's can be: a piece, a double's bytes, a
# weight list a little longer than a full table.
declare -A max_len=([parse]=101 [whole]=8 [run]=4096)
for target in parse whole run; do
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    if [ "$target" = run ]; then
        cp tests/golden/*.list examples/*.txt "$corpus"/
    else
        cp fuzz/seeds/$target/* "$corpus"/
    fi
    echo "== $target: $seconds s"
    status=0
    build/fuzz/fuzz/${target}_fuzz -max_len="${max_len[$target]}" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/findings/$target- "$corpus" >build/fuzz/$target.log 2>&1 || status=$?
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)|ERROR|SUMMARY|Test unit written' build/fuzz/$target.log || true
    [ "$status" = 0 ] || { echo "$target: a finding (status $status), see build/fuzz/findings/ and build/fuzz/$target.log"; exit 1; }
done
