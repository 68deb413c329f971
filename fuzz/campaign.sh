#!/usr/bin/env bash
# A long fuzzing campaign, not for CI.  Each target (all, or those named)
# is built without sanitizers, several times faster, and WORKERS of it run
# side by side on one corpus until EXECUTIONS in all; the corpus stays in
# build/fuzz-campaign/corpus/ for the next campaign.  Then every input of
# the corpus is run once more on the target as run.sh builds it, under
# AddressSanitizer and UndefinedBehaviorSanitizer.  Prints each target's
# executions, time and corpus; a finding stops with its input in
# build/fuzz/findings/.
# Usage: fuzz/campaign.sh WORKERS EXECUTIONS [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/targets.sh
workers=${1:?Usage: fuzz/campaign.sh WORKERS EXECUTIONS [TARGET...]} executions=${2:?the executions per target}
shift 2
[ $# = 0 ] || targets=("$@")
top=$PWD fast=build/fuzz-campaign
cmake --preset fuzz-campaign >/dev/null
cmake --build --preset fuzz-campaign -j "$workers" >/dev/null
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$workers" >/dev/null
findings=$top/build/fuzz/findings
mkdir -p "$findings"
for target in "${targets[@]}"; do
    corpus=$top/$fast/corpus/$target logs=$top/$fast/logs/$target
    seed_corpus "$target" "$corpus"
    rm -rf "$logs"
    mkdir -p "$logs"
    options=(-max_len="${max_len[$target]}" -timeout=10 -artifact_prefix="$findings/$target-")
    start=$(date +%s)
    status=0
    # Each job writes its log, fuzz-JOB.log, where it is started.
    (cd "$logs" && "$top/$fast/fuzz/${target}_fuzz" "${options[@]}" -jobs="$workers" -workers="$workers" \
        -runs=$((executions / workers)) -print_final_stats=1 "$corpus" >/dev/null 2>&1) || status=$?
    seconds=$(($(date +%s) - start))
    total=$(cat "$logs"/fuzz-*.log | awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }')
    echo "== $target: $total executions by $workers workers in $seconds s, corpus of $(inputs_in "$corpus") inputs"
    grep -hE 'ERROR|SUMMARY|Test unit written' "$logs"/fuzz-*.log || true
    [ "$status" = 0 ] || { echo "$target: a finding (status $status), see $findings and $logs"; exit 1; }
    status=0
    "build/fuzz/fuzz/${target}_fuzz" "${options[@]}" -runs=0 "$corpus" >"$logs/sanitized.log" 2>&1 || status=$?
    [ "$status" = 0 ] || { echo "$target: a finding under the sanitizers, see $findings and $logs/sanitized.log"; exit 1; }
    echo "   every input again under the sanitizers: $(inputs_in "$corpus") run, none failed"
done
