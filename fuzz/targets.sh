# shellcheck shell=bash
# The fuzz targets, how they are built, the longest input each takes and
# its seeds; sourced by run.sh, campaign.sh and coverage.sh from the top
# of the checkout.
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

# configure_fuzz FOLDER [ARGUMENT...]: configures the fuzz targets with
# clang++, optimised with debug information, in FOLDER (build/fuzz for
# run.sh's), with the ARGUMENTs.
configure_fuzz() {
    cmake -S . -B "$1" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DCHOICEGEN_FUZZ=ON -DBUILD_TESTING=OFF "${@:2}" >/dev/null
}
