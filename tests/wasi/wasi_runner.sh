#!/usr/bin/env bash
# The Node runner of WASI programs (web/run-wasi.mjs) opens the list a
# name gives as Linux does, or none: never another file.  Each list names
# its own choice variable, so the script tells which file was read; every
# wrong reading of a name (from the runner's folder, a link's target taken
# as text, ".." dropped) finds a decoy list.  Also: the words' bytes as
# given; standard streams closed or on /dev/null, against the machine's
# own program; the zone, with TZ, with seconds in its offset, counting
# leap seconds, and without it; and no date to ask for the offset.
# Usage: wasi_runner.sh PROGRAM.wasm OWN_PROGRAM (CHOICEGEN_RUNNER: the runner)
set -u
program=$(realpath "$1") own=$(realpath "$2")
[ -x "$own" ] || { echo "no program of this machine at $own to compare with"; exit 1; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/runner.sh"
source "$here/../e2e/clock.sh"
[ -n "$under_wasi" ] || { echo "CHOICEGEN_RUNNER is not the WASI runner: ${CHOICEGEN_RUNNER:-none}"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# list FILE NAME: a list whose choice variable is NAME.
list() { mkdir -p "$(dirname "$1")" && printf '%s\n1 x\n' "$2" >"$1"; }
mkdir -p "$work/real/deep" "$work/run/sub" "$work/elsewhere/other/inner"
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
list "$work/elsewhere/other/x" right_elsewhere
list "$work/run/x" decoy_x_beside_the_link
ln -s "$work/real/deep" "$work/run/link"
ln -s "$work/list.txt" "$work/run/outside.txt"
ln -s "$work/run/list.txt" "$work/run/absolute.txt"
# A link whose target climbs out of another link: Linux climbs from where
# that one leads, not from here.
ln -s "$work/elsewhere/other/inner" "$work/run/inner_link"
ln -s inner_link/../x "$work/run/through_link"
ln -s link/../list.txt "$work/run/up"
ln -s nowhere/../x "$work/run/dangling"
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
    $'d\xff/list.txt|right_folder_bytes'
    "outside.txt|right_top"
    "absolute.txt|right_run"
    "../run/list.txt|right_run"
    "./../a/list.txt|right_a"
    "link/../../a/list.txt|right_a"
    "through_link|right_elsewhere"
    "up|right_real"
    # Refused as Linux refuses them: nothing there, a link to nothing
    # (though x is beside it), folders.
    "nothing/list.txt|-"
    "dangling|-"
    "sub|-"
    "sub/|-"
    "list.txt/|-"
    "..|-"
    "|-"
)
for case in "${cases[@]}"; do
    name=${case%|*} expected=${case##*|}
    run_program out err "$name"
    if [ "$expected" = - ]; then
        { [ "$status" = 102 ] && [ "$(cat err)" = "Can't open file \`$name'." ] && [ ! -s out ]; } ||
            fail "$name: status $status, $(cat err), $(head -c 100 out)"
    else
        { [ "$status" = 0 ] && [ ! -s err ]; } || fail "$name: status $status, $(cat err)"
        [ "$(sed -n 3p out)" = "$expected = \\rr1" ] || fail "$name: not the list named: $(sed -n 3p out)"
        # The command line as given, bytes and all.
        [ "$(sed -n 2p out)" = "%% with command line: $shown $name" ] || fail "$name: $(sed -n 2p out | od -c | head -3)"
    fi
done

# The zone as date has it: the host's own without TZ, one with seconds
# in its offset, and zones that count leap seconds, whose local time is
# 27 s behind their offset's today.
[ -e /usr/share/zoneinfo/right/Asia/Tokyo ] || fail "no zones that count leap seconds: install tzdata (right/)"
for zone in - XYZ-0:17:30 '<+0530>-5:30' XYZ+11:59:59 right/UTC right/Asia/Tokyo; do
    before=$(clock_before)
    if [ "$zone" = - ]; then env -u TZ "${launch[@]}" list.txt >out 2>err; else TZ=$zone "${launch[@]}" list.txt >out 2>err; fi
    after=$(clock_after)
    if [ "$zone" = - ]; then set -- env -u TZ; else set -- env "TZ=$zone"; fi
    "$@" bash -c "source '$here/../e2e/clock.sh'; header_in_window \"\$1\" $before $after" - "$(head -n 1 out)" ||
        fail "TZ $zone: not the local time date gives: $(head -n 1 out)"
done

# Standard streams as a parent may hand them over: closed, or /dev/null
# open for writing or, as Python's subprocess.DEVNULL gives it, for
# reading and writing (Node puts the same in place of a closed stream);
# a name that leads to a closed one leads nowhere.  REDIRECTIONS|LIST:
# the runner must end as the machine's own program does, with the same
# status, messages and script.
stream_cases=(
    ">&-|list.txt"
    ">/dev/null|list.txt"
    "1<>/dev/null|list.txt"
    "2>&-|nothing.txt"
    "2<>/dev/null|nothing.txt"
    "<&-|list.txt"
    "<&-|/dev/stdin"
    "<&-|/dev/fd/0"
    "<&-|/proc/self/fd/0"
    "0<>/dev/null|/dev/stdin"
    ">&-|/dev/stdout"
    "2>&-|/dev/stderr"
    "<&- >&- 2>&-|list.txt"
)
for case in "${stream_cases[@]}"; do
    redirections=${case%|*} name=${case##*|}
    bash -c "exec \"\$@\" $redirections" - "$own" "$name" >own.out 2>own.err
    own_status=$?
    bash -c "exec \"\$@\" $redirections" - "${launch[@]}" "$name" >wasi.out 2>wasi.err
    status=$?
    { [ "$status" = "$own_status" ] && cmp -s own.err wasi.err && cmp -s <(tail -n +3 own.out) <(tail -n +3 wasi.out); } ||
        fail "$redirections $name: status $status, $(head -c 200 wasi.err), the machine's own program's $own_status, $(head -c 200 own.err)"
done
# Started by Node with its output discarded (stdio 'ignore').
ignored() { node -e "process.exitCode = require('child_process').spawnSync(process.argv[1], process.argv.slice(2), {stdio: 'ignore'}).status" "$@"; }
ignored "$own" list.txt
own_status=$?
ignored "${launch[@]}" list.txt
status=$?
[ "$status" = "$own_status" ] || fail "started with stdio 'ignore': status $status, the machine's own program's $own_status"

# No date on PATH to tell the zone (but node): one line that says so.
mkdir "$work/node_alone"
ln -s "$(command -v node)" "$work/node_alone/node"
env PATH="$work/node_alone" "${launch[@]}" list.txt >out 2>err
status=$?
{ [ "$status" = 2 ] && [ ! -s out ] && [ "$(cat err)" = "run-wasi.mjs: no \`date' on PATH: it tells the local time's offset from UTC" ]; } ||
    fail "no date on PATH: status $status, $(head -c 300 err)"
# The runner's own failures: one line that says what is wrong (it begins
# so), status 2, nothing on standard output.  No program named; the
# program named can't be read (the list named after it is not what
# failed: Node's reason follows); no wasi.js beside the runner (a copy of
# it alone).
runner_fails() {
    local expected=$1
    shift
    "$@" >out 2>err
    status=$?
    if ! { [ "$status" = 2 ] && [ ! -s out ] && [ "$(wc -l <err)" = 1 ] && [[ $(cat err) == "$expected"* ]]; }; then
        fail "$*: status $status, $(head -c 300 err), not: $expected"
    fi
}
runner_fails "run-wasi.mjs: usage: run-wasi.mjs PROGRAM.wasm [ARGUMENT...]" "${runner[@]}"
runner_fails "run-wasi.mjs: can't run nothing.wasm: " "${runner[@]}" nothing.wasm list.txt
mkdir "$work/runner_alone"
cp "${runner[-1]}" "$work/runner_alone/"
runner_fails "run-wasi.mjs: no wasi.js beside it: run it where it is in the sources" \
    "$work/runner_alone/$(basename "${runner[-1]}")" "$program" list.txt
echo "${#cases[@]} names tried"
exit $failed
