# shellcheck shell=bash
# shellcheck disable=SC2034 # launch, shown, under_wine, under_wasi: for the scripts that source this
# How the end-to-end scripts start the program: every run goes through
# CHOICEGEN_RUNNER (Wine, valgrind, an emulator), so that a runner covers
# every check.  Its words are read as the shell reads them: a word with
# spaces in it (a path) is quoted, as tests/CMakeLists.txt quotes every
# word of a cross build's emulator.  Sourced after program=PATH is set.
#
# launch: the command words that start the program, arguments to follow.
# Without a runner the program is found on PATH by its name, as a user
# starts it.  shown: the name the program then sees for itself; Wine hands
# a Windows program the Windows path of its file (the root is drive Z:).
# under_wine: set when the program is a Windows one, run by Wine;
# under_wasi: when it is a WASI one, run by Node (web/run-wasi.mjs).
#
# A cross build whose programs don't run here (CHOICEGEN_CANNOT_RUN, why)
# skips every check that would start one.
if [ -n "${CHOICEGEN_CANNOT_RUN:-}" ]; then
    echo "SKIPPED: $CHOICEGEN_CANNOT_RUN"
    exit 77
fi
: "${program:?runner.sh is sourced after program=PATH is set}"
runner=()
eval "runner=(${CHOICEGEN_RUNNER:-})"
under_wine='' under_wasi=
[[ ${runner[*]:+${runner[-1]}} != *run-wasi.mjs ]] || under_wasi=1
if [ ${#runner[@]} = 0 ]; then
    shown=$(basename "$program")
    launch=(env "PATH=$(cd "$(dirname "$program")" && pwd):$PATH" "$shown")
else
    launch=("${runner[@]}" "$program")
    shown=$program
    if [[ $(basename "${runner[0]}") == wine* ]]; then
        under_wine=1
        shown="Z:${program//\//\\}"
    fi
fi

# run_program OUT ERR ARGS...: starts the program with ARGS, standard
# output to OUT and standard error to ERR (both to one stream when they
# are the same file); leaves its exit status in status.  A runner that
# fails to start the program ends with status 1 and writes nothing (Wine
# does, now and then, under load), which the program itself never does:
# that case, and only that one, is tried again once.
run_program() {
    local out=$1 err=$2
    shift 2
    start_program() {
        if [ "$out" = "$err" ]; then "${launch[@]}" "$@" >"$out" 2>&1; else "${launch[@]}" "$@" >"$out" 2>"$err"; fi
    }
    start_program "$@"
    status=$?
    if [ "$status" = 1 ] && [ ${#runner[@]} != 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
        echo "the runner did not start the program (status 1, nothing written): once more"
        start_program "$@"
        status=$?
    fi
}
