#!/usr/bin/env bash
# The WASI runner tells why a write of the script or a read of the list
# failed as the machine's own program tells it: each reason Linux may
# give those calls, injected by strace into the calls on that file, gives
# the same message and status, in WASI's C library's words where they are
# its own (musl's, for EIO and EDQUOT).
# Usage: failure_reasons.sh PROGRAM.wasm OWN_PROGRAM (CHOICEGEN_RUNNER: the runner)
set -u
program=$(realpath "$1") own=$(realpath "$2")
[ -x "$own" ] || { echo "no program of this machine at $own to compare with"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/runner.sh"
[ -n "$under_wasi" ] || { echo "CHOICEGEN_RUNNER is not the WASI runner: ${CHOICEGEN_RUNNER:-none}"; exit 1; }
command -v strace >/dev/null || { echo "FAIL: strace is not installed: it makes the calls fail"; exit 1; }
why=$(strace -o /dev/null true 2>&1) || { echo "SKIPPED: strace can't trace a program here: $(tail -n 1 <<<"$why")"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'v\n1 a\n2 b\n' >list.txt
failed=0

# The reason in WASI's C library's words.
in_musl_words() { sed 's/: Input\/output error\.$/: I\/O error./; s/: Disk quota exceeded\.$/: Quota exceeded./'; }

# CALL:REASON: the calls on the script's file or on the list that fail.
for case in write:EIO write:ENOSPC write:EDQUOT write:EFBIG write:EINVAL write:EPERM read:EIO read:EINVAL; do
    call=${case%:*} reason=${case#*:}
    if [ "$call" = write ]; then file=$work/out; else file=$work/list.txt; fi
    for who in own wasi; do
        if [ "$who" = own ]; then set -- "$own"; else set -- "${launch[@]}"; fi
        strace -f -o /dev/null -P "$file" -e trace="$call,${call}v" -e inject="$call,${call}v:error=$reason" \
            "$@" list.txt >out 2>"$who.err"
        echo "status $?" >>"$who.err"
    done
    in_musl_words <own.err >expected
    cmp -s expected wasi.err || { echo "FAIL: $case: $(cat wasi.err), not $(cat expected)"; failed=1; }
done
exit $failed
