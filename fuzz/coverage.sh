#!/usr/bin/env bash
# What a fuzz corpus reaches of the program: each target (all, or those
# named) built with clang's source-based coverage and run once on every
# input of its corpus, the campaign's (fuzz/campaign.sh) or else run.sh's;
# then each line of src/ that no input ran, and the lines and branches
# run per file.  The annotated sources are in build/fuzz-coverage/TARGET/.
# A tool, like tools/coverage.sh: it asserts nothing.  Needs llvm.
# Usage: fuzz/coverage.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
source fuzz/targets.sh
[ $# = 0 ] || targets=("$@")
build=build/fuzz-coverage
cmake --preset fuzz-coverage >/dev/null
cmake --build --preset fuzz-coverage >/dev/null
for target in "${targets[@]}"; do
    corpus=build/fuzz-campaign/corpus/$target
    [ -d "$corpus" ] || corpus=build/fuzz/corpus/$target
    [ -d "$corpus" ] || { echo "$target: no corpus; run fuzz/run.sh or fuzz/campaign.sh first"; exit 1; }
    program=$build/fuzz/${target}_fuzz report=$build/$target
    rm -rf "$report"
    mkdir -p "$report"
    LLVM_PROFILE_FILE=$report/run.profraw "$program" -runs=0 -max_len="${max_len[$target]}" "$corpus" >"$report/run.log" 2>&1
    llvm-profdata merge -sparse "$report/run.profraw" -o "$report/run.profdata"
    echo "== $target: $(inputs_in "$corpus") inputs of $corpus"
    llvm-cov show "$program" -instr-profile="$report/run.profdata" -output-dir="$report" -show-line-counts src/*.cc
    for file in "$report"/coverage/"$PWD"/src/*.cc.txt; do
        source=src/$(basename "$file" .txt)
        # "LINE|COUNT|code": the lines whose count is 0.
        awk -F'|' -v name="$source" '$2 ~ /^ *0$/ { printf "%s:%d: never run:%s\n", name, $1, $3 }' "$file"
    done
    llvm-cov report "$program" -instr-profile="$report/run.profdata" src/*.cc | sed "s|$PWD/||"
done
