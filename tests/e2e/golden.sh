#!/usr/bin/env bash
# Runs the program on golden/NAME.list, from inside golden/, and compares
# byte for byte: standard output from its third line on with NAME.out,
# standard error with NAME.err (empty when there is none), the exit status
# with NAME.status (0 when there is none).  The first header line must be
# the date of a second from just before the run to just after it, in UTC;
# the second one the command line.
# CHOICEGEN_RUNNER starts the program (Wine, valgrind); with CHOICEGEN_CRLF
# every newline must come out as CR LF, and is compared as a newline.
set -u
program=$1 name=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/crlf_newlines.sh"
source "$here/runner.sh"
source "$here/clock.sh"
cd "$here/golden" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export TZ=UTC
before=$(clock_before)
run_program "$work/stdout" "$work/stderr" "$name.list"
after=$(clock_after)
failed=0
newlines_from_crlf "$work/stdout" || failed=1
newlines_from_crlf "$work/stderr" || failed=1
expected_status=0
[ -f "$name.status" ] && expected_status=$(cat "$name.status")
if [ "$status" != "$expected_status" ]; then
    echo "status $status, expected $expected_status"
    failed=1
fi
tail -n +3 "$work/stdout" >"$work/body"
if ! cmp -s "$work/body" "$name.out"; then
    echo "standard output differs from $name.out:"
    diff "$name.out" "$work/body" | head -20
    failed=1
fi
[ -f "$name.err" ] && expected_err="$name.err" || expected_err=/dev/null
if ! cmp -s "$work/stderr" "$expected_err"; then
    echo "standard error differs:"
    cat "$work/stderr"
    failed=1
fi
if ! header_in_window "$(head -n 1 "$work/stdout")" "$before" "$after" ||
    [ "$(sed -n 2p "$work/stdout")" != "%% with command line: $shown $name.list" ]; then
    echo "header lines are off (the clock read $before before the run, $after after it):"
    head -n 2 "$work/stdout"
    failed=1
fi
exit $failed
