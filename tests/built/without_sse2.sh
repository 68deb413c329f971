#!/usr/bin/env bash
# The 32-bit x86 program on a processor without SSE2 (qemu-i386's
# Pentium III) stops at once: its message on standard error, status 106,
# nothing on standard output, and no instruction on an XMM register
# before it stops (qemu's log of the code it translated, which is all the
# code that ran; qemu itself would run SSE2 code on a Pentium III).  On an Atom N270, 32-bit with SSE2, it runs as
# ever.
# Usage: without_sse2.sh QEMU_I386 PROGRAM LIST
set -uo pipefail
qemu=$1 program=$2 list=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

"$qemu" -cpu pentium3 -d in_asm -D "$work/code" "$program" "$list" >"$work/out" 2>"$work/err"
status=$?
echo "pentium3: status $status, standard error: $(cat "$work/err")"
[ "$status" = 106 ] || { echo "FAIL: status $status, not 106"; failed=1; }
[ "$(cat "$work/err")" = "This program needs a processor with SSE2." ] || { echo "FAIL: not the message"; failed=1; }
[ ! -s "$work/out" ] || { echo "FAIL: standard output written: $(head -c 200 "$work/out")"; failed=1; }
ran=$(grep -c '^0x' "$work/code" || true)
xmm=$(grep -c 'xmm' "$work/code" || true)
echo "pentium3: $ran instructions translated, $xmm of them on XMM registers"
{ [ "$ran" -gt 0 ] && [ "$xmm" = 0 ]; } || { echo "FAIL: SSE code ran:"; grep xmm "$work/code" | head; failed=1; }

"$qemu" -cpu n270 "$program" "$list" >"$work/out" 2>"$work/err"
status=$?
echo "n270: status $status, $(wc -l <"$work/out") lines on standard output"
{ [ "$status" = 0 ] && [ ! -s "$work/err" ] && grep -q '^if ' "$work/out"; } ||
    { echo "FAIL: the run with SSE2: $(cat "$work/err")"; failed=1; }
exit $failed
