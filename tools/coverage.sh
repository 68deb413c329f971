#!/usr/bin/env bash
# Runs every test in the coverage build, then lists each line of the
# program that no test ran and each branch that none took: a tool for
# finding code that no input reaches.  It asserts nothing.
# Usage: tools/coverage.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/coverage
# The debug build with g++, counting what runs (the coverage presets).
cmake --preset coverage >/dev/null
find "$build" -name '*.gcda' -delete
cmake --build --preset coverage >/dev/null
find "$build" -name '*.gcda' -delete
ctest --preset coverage >/dev/null ||
    echo "some tests failed: the counts below are of a failing run"
report=$build/gcov
rm -rf "$report"
mkdir -p "$report"
mapfile -t objects < <(find "$PWD/$build/CMakeFiles/choicegen_core.dir/src" "$PWD/$build/CMakeFiles/choicegen.dir/src" -name '*.gcda')
(cd "$report" && gcov --branch-probabilities "${objects[@]}" >summary.txt 2>/dev/null)
for source in src/*.cc; do
    file=$report/$(basename "$source").gcov
    [ -f "$file" ] || { echo "$source: not run at all"; continue; }
    # The lines never run, and the branches never taken but those the
    # compiler adds for exceptions and an assertion's failing one.
    awk -v name="$source" '
        /^ *-?[0-9#*]+:/ { split($0, f, ":"); line = f[2] + 0; text = substr($0, index($0, f[3])) }
        /^ *#####:/ { printf "%s:%d: never run: %s\n", name, line, text }
        /^branch / && /(never executed|taken 0%)/ && !/\(throw\)/ && text !~ /assert\(/ { printf "%s:%d: a branch never taken: %s\n", name, line, text }
    ' "$file" | uniq
done
grep -A1 "^File '$PWD/src/" "$report/summary.txt" | sed -n "s|^File '$PWD/\(.*\)'$|\1|p; s/^Lines executed:/    lines run: /p" | paste - -
