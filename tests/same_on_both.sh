#!/usr/bin/env bash
# Runs every example and golden weight list through the Linux program and
# the Windows one (under CHOICEGEN_RUNNER) and compares what they write:
# the same bytes but for CR LF and the header lines, the same status.
# Usage: same_on_both.sh LINUX_PROGRAM WINDOWS_PROGRAM
set -u
linux=$1 windows=$2
[ -x "$linux" ] || { echo "SKIPPED: no Linux program at $linux (build the dev preset first)"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
program=$windows
source "$here/runner.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 count=0
for list in "$here"/../examples/*.txt "$here"/golden/*.list; do
    cd "$(dirname "$list")" || exit 1
    name=$(basename "$list")
    "$linux" "$name" >"$work/linux.out" 2>"$work/linux.err"
    linux_status=$?
    run_program "$work/windows.out" "$work/windows.err" "$name"
    windows_status=$status
    perl -0777 -pi -e 's/\r\n/\n/g' "$work/windows.out" "$work/windows.err"
    for f in linux windows; do tail -n +3 "$work/$f.out" >"$work/$f.body"; done
    if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$work/linux.body" "$work/windows.body" ||
        ! cmp -s "$work/linux.err" "$work/windows.err"; then
        echo "differs: $list (status $linux_status and $windows_status)"
        diff "$work/linux.body" "$work/windows.body" | head -10
        diff "$work/linux.err" "$work/windows.err" | head -5
        failed=1
    fi
    count=$((count + 1))
done
echo "$count weight lists compared"
exit $failed
