#!/usr/bin/env bash
# The Node runner of WASI programs (tools/run-wasi.mjs) opens the list a
# name gives as Linux does, or none: never another file.  Each list names
# its own choice variable, so the script tells which file was read; every
# wrong reading of a name (from the runner's folder, without the link,
# ".." dropped) finds a decoy list.  Also: the words' bytes as given, and
# the host's own zone when TZ is not set.
# Usage: wasi_runner.sh PROGRAM.wasm (CHOICEGEN_RUNNER: node and the runner)
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/runner.sh"
source "$here/clock.sh"
[ -n "$under_wasi" ] || { echo "CHOICEGEN_RUNNER is not the WASI runner: ${CHOICEGEN_RUNNER:-none}"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# list FILE NAME: a list whose choice variable is NAME.
list() { mkdir -p "$(dirname "$1")" && printf '%s\n1 x\n' "$2" >"$1"; }
mkdir -p "$work/real/deep" "$work/run/sub"
list "$work/a/list.txt" right_a
list "$work/run/a/list.txt" decoy_a_under_run
list "$work/run/list.txt" right_run
list "$work/run/sub/list.txt" right_sub
list "$work/list.txt" right_top
list "$work/real/list.txt" right_real
list "$work/real/deep/list.txt" right_deep
list "$work/run/deep/list.txt" decoy_deep_without_link
list "$work/run/"$'\xff\xfe'.txt right_bytes
list "$work/run/"$'d\xff/list.txt' right_folder_bytes
ln -s "$work/real/deep" "$work/run/link"
ln -s "$work/list.txt" "$work/run/outside.txt"
cd "$work/run" || exit 1

# NAME|VARIABLE: the list NAME opens, or - for none (the program's own
# message, status 102).
cases=(
    "list.txt|right_run"
    "./list.txt|right_run"
    "sub/list.txt|right_sub"
    "./sub/list.txt|right_sub"
    "sub//list.txt|right_sub"
    "../a/list.txt|right_a"
    "sub/../../a/list.txt|right_a"
    "../list.txt|right_top"
    "$work/real/list.txt|right_real"
    "$work/run/../a/list.txt|right_a"
    "link/list.txt|right_deep"
    # Through the link then up: the link's parent, not the runner's folder.
    "link/../list.txt|right_real"
    "link/../deep/list.txt|right_deep"
    $'\xff\xfe.txt|right_bytes'
    # Refused: a folder outside UTF-8 (Node takes names as strings), a
    # file that links out of its folder, a ".." that no preopened
    # folder's name can hold.
    $'d\xff/list.txt|-'
    "outside.txt|-"
    "./../a/list.txt|-"
    "nothing/list.txt|-"
    "|-"
)
for case in "${cases[@]}"; do
    name=${case%|*} expected=${case##*|}
    run_program out err "$name"
    if [ "$expected" = - ]; then
        [ "$status" = 102 ] && [ "$(cat err)" = "Can't open file \`$name'." ] && [ ! -s out ] ||
            fail "$name: status $status, $(cat err), $(head -c 100 out)"
    else
        [ "$status" = 0 ] && [ ! -s err ] || fail "$name: status $status, $(cat err)"
        [ "$(sed -n 3p out)" = "$expected = \\rr1" ] || fail "$name: not the list named: $(sed -n 3p out)"
        # The command line as given, bytes and all.
        [ "$(sed -n 2p out)" = "%% with command line: $shown $name" ] || fail "$name: $(sed -n 2p out | od -c | head -3)"
    fi
done

# No TZ: the host's own zone, as date has it.
before=$(clock_before)
env -u TZ "${launch[@]}" list.txt >out 2>err
after=$(clock_after)
env -u TZ bash -c "source '$here/clock.sh'; header_in_window \"\$1\" $before $after" - "$(head -n 1 out)" ||
    fail "without TZ, not the host's local time: $(head -n 1 out)"
echo "${#cases[@]} names tried"
exit $failed
