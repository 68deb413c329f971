#!/usr/bin/env bash
# The WASI program under Node's own WASI (CHOICEGEN_RUNNER: node and
# tests/wasi/node_wasi.mjs) against the machine's own program, on names a
# list may have: the same exit status, messages, script body and command
# line.
# GROUP: plain, names Node's WASI can carry; bytes, names with bytes
# outside UTF-8, which it can't: it takes its arguments as strings, so
# while Node's own arguments turn those bytes into U+FFFD a name is
# skipped, and says why.
# Usage: node_wasi_names.sh OWN_PROGRAM PROGRAM.wasm GROUP
set -u
own=$(realpath "$1") program=$(realpath "$2") group=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/runner.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir sub
case $group in
plain) names=(list.txt "with space.txt" $'\xc3\xa9t\xc3\xa9 \xe2\x82\xac.txt' sub/list.txt "$work/absolute.txt" nothing.txt sub "") ;;
bytes) names=($'\xff\xfe.txt' $'d\xff/list.txt') ;;
*) echo "no group of names $group"; exit 1 ;;
esac

failed=0 skipped=0
for name in "${names[@]}"; do
    shown_name=$(printf '%q' "$name")
    if [ "$(node -e 'process.stdout.write(process.argv[1])' "x$name")" != "x$name" ]; then
        echo "SKIPPED: $shown_name: Node's WASI takes its arguments as strings, and Node's own turn bytes outside UTF-8 into U+FFFD"
        skipped=1
        continue
    fi
    case $name in nothing.txt | sub | "") ;; *) mkdir -p "$(dirname "$name")" && printf 'v\n1 x\n2 y\n' >"$name" ;; esac
    "$own" "$name" >own.out 2>own.err
    own_status=$?
    run_program wasi.out wasi.err "$name"
    differs=()
    [ "$status" = "$own_status" ] || differs+=("status $status, the machine's own program's $own_status")
    cmp -s own.err wasi.err || differs+=("messages: $(head -c 200 wasi.err), $(head -c 200 own.err)")
    [ ! -s own.out ] || [ "$(sed -n 2p wasi.out)" = "%% with command line: $shown $name" ] || differs+=("command line")
    cmp -s <(tail -n +3 own.out) <(tail -n +3 wasi.out) || differs+=("script body")
    if [ ${#differs[@]} != 0 ]; then
        echo "FAIL: $shown_name: $(IFS=,; echo "${differs[*]}")"
        failed=1
    fi
done
[ "$failed" = 0 ] && [ "$skipped" = 1 ] && exit 77
exit $failed
