#!/usr/bin/env bash
# Runs the same weight lists through the machine's own program and the
# program built for another target (under CHOICEGEN_RUNNER) and compares
# what they write: the same exit status, standard error and script body,
# and the command line each was started with.  The lists: every example
# and golden list, COUNT lists generated from SEED, and the generator's
# table of lists at the edges of the arithmetic and the number rules;
# with PART and PARTS, only every PARTS-th of them from the PART-th on,
# so that the parts of the lists run side by side.  With CHOICEGEN_CRLF
# the target's newlines must come out as CR LF.
# Usage: same_everywhere.sh OWN_PROGRAM PROGRAM SEED COUNT [PART PARTS]
set -u
linux=$1 program=$2 seed=$3 count=$4 part=${5:-1} parts=${6:-1}
[ -x "$linux" ] || { echo "no program of this machine at $linux to compare with"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/crlf_newlines.sh"
source "$here/../e2e/runner.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/generated"
perl "$here/generate_lists.pl" "$seed" "$count" "$work/generated" || exit 1

failed=0 compared=0 index=0
for list in "$here"/../../examples/*.txt "$here"/../e2e/golden/*.list "$work"/generated/*.txt; do
    index=$((index + 1))
    [ $(((index - part) % parts)) = 0 ] || continue
    cd "$(dirname "$list")" || exit 1
    name=$(basename "$list")
    "$linux" "$name" >"$work/linux.out" 2>"$work/linux.err"
    linux_status=$?
    run_program "$work/target.out" "$work/target.err" "$name"
    target_status=$status
    newlines_from_crlf "$work/target.out" || failed=1
    newlines_from_crlf "$work/target.err" || failed=1
    differs=()
    [ "$linux_status" = "$target_status" ] || differs+=("status $linux_status and $target_status")
    cmp -s "$work/linux.err" "$work/target.err" || differs+=("standard error")
    [ "$(sed -n 2p "$work/linux.out")" = "%% with command line: $linux $name" ] || differs+=("Linux command line")
    [ "$(sed -n 2p "$work/target.out")" = "%% with command line: $shown $name" ] || differs+=("command line")
    for side in linux target; do tail -n +3 "$work/$side.out" >"$work/$side.body"; done
    cmp -s "$work/linux.body" "$work/target.body" || differs+=("script body")
    if [ ${#differs[@]} != 0 ]; then
        printf 'differs: %s (%s)\n' "$list" "$(IFS=,; echo "${differs[*]}")"
        [ "${list#"$work"}" = "$list" ] || echo "  (generated from seed $seed: generate_lists.pl $seed $count DIR makes it again)"
        diff -a "$work/linux.body" "$work/target.body" | head -10
        diff -a "$work/linux.err" "$work/target.err" | head -5
        failed=1
    fi
    compared=$((compared + 1))
done
echo "$compared weight lists compared"
exit $failed
