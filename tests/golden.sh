#!/usr/bin/env bash
# Runs the program on golden/NAME.list, from inside golden/, and compares
# byte for byte: standard output from its third line on with NAME.out,
# standard error with NAME.err (empty when there is none), the exit status
# with NAME.status (0 when there is none).  The header lines are checked
# for their shape; their exact bytes are the clock's (see cli.sh).
# CHOICEGEN_RUNNER starts the program (Wine); with CHOICEGEN_CRLF every
# newline must come out as CR LF, and is compared as a newline.
set -u
program=$1 name=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/text_mode.sh"
cd "$here/golden" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

${CHOICEGEN_RUNNER:-} "$program" "$name.list" >"$work/stdout" 2>"$work/stderr"
status=$?
failed=0
from_text_mode "$work/stdout" || failed=1
from_text_mode "$work/stderr" || failed=1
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
header=$(head -n 2 "$work/stdout")
pattern='^%% Generated [A-Z][a-z]{2} [A-Z][a-z]{2} [0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}
%% with command line: .+ '"$name"'\.list$'
if ! [[ $header =~ $pattern ]]; then
    echo "header lines are off:"
    printf '%s\n' "$header"
    failed=1
fi
exit $failed
