# shellcheck shell=bash
# The fuzz targets, the longest input each takes and its seeds; sourced
# by run.sh, campaign.sh and coverage.sh from the top of the checkout,
# which build them with the fuzz presets (CMakePresets.json).
# shellcheck disable=SC2034 # targets and max_len are for those scripts
targets=(parse whole run)
# A piece, a double's bytes, and for the run target four input buffers'
# worth of weight list: the refill path, and a CR LF pair or a piece split
# across two reads.
declare -A max_len=([parse]=101 [whole]=8 [run]=16384)

# seed_corpus TARGET DIRECTORY: the target's seeds into DIRECTORY; the run
# target's are the golden and example lists besides.
seed_corpus() {
    mkdir -p "$2"
    cp fuzz/seeds/"$1"/* "$2"/
    if [ "$1" = run ]; then cp tests/e2e/golden/*.list examples/*.txt "$2"/; fi
}

# inputs_in CORPUS: how many inputs CORPUS holds.
inputs_in() {
    find "$1" -maxdepth 1 -type f | wc -l
}
