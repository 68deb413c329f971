# shellcheck shell=bash
# The first header line of a run, checked against the clock: read the
# clock before and after the run, and the line must be exactly the one of
# a second in between, in the TZ of the run.  No preloaded clock needed,
# so this holds for every build (static, sanitizers, valgrind, Wine).
#
# The C library's time() reads the kernel's coarse clock, which runs up to
# a tick behind the fine one that `date +%s` reads: just after a second
# begins, a program may still see the second before.  So the clock is read
# before the run as time() reads it (perl's time calls it) and after the
# run finely; the program's second lies between them, however it reads it.
clock_before() { perl -e 'print time'; }
clock_after() { date +%s; }

# header_in_window LINE BEFORE AFTER: true when LINE is the first header
# line for one of the seconds BEFORE to AFTER (seconds since 1970, from
# clock_before and clock_after), in English names with the day of the
# month zero-padded.
header_in_window() {
    local line=$1 second
    for ((second = $2; second <= $3; second++)); do
        [ "$line" = "$(LC_ALL=C date -d "@$second" '+%%%% Generated %a %b %d %H:%M:%S %Y')" ] && return 0
    done
    return 1
}
