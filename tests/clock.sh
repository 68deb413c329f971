# The first header line of a run, checked against the clock: read the
# clock before and after the run, and the line must be exactly the one of
# a second in between, in the TZ of the run.  No preloaded clock needed,
# so this holds for every build (static, sanitizers, valgrind, Wine).
#
# header_in_window LINE BEFORE AFTER: true when LINE is the first header
# line for one of the seconds BEFORE to AFTER (seconds since 1970, from
# `date +%s`), in English names with the day of the month zero-padded.
header_in_window() {
    local line=$1 second
    for ((second = $2; second <= $3; second++)); do
        [ "$line" = "$(LC_ALL=C date -d "@$second" '+%%%% Generated %a %b %d %H:%M:%S %Y')" ] && return 0
    done
    return 1
}
