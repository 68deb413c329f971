#!/usr/bin/env bash
# End-to-end checks of the program as a user runs it: arguments, files,
# exit status, and the bytes on standard output and standard error.
# Usage: cli.sh PROGRAM CHECK.  Exit 0 passes, 77 is skipped, else fails.
# CHOICEGEN_RUNNER starts the program (Wine, valgrind); with CHOICEGEN_CRLF
# its newlines must come out as CR LF.
set -u
program=$1 check=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/crlf_newlines.sh"
source "$here/runner.sh"
source "$here/clock.sh"
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
# The overview's list and its script after the header (golden/overview.*).
cp "$here/golden/overview.list" list.txt
body=$(cat "$here/golden/overview.out")

need_faketime() {
    [ -n "${CHOICEGEN_FAKETIME:-}" ] || { echo "SKIPPED: libfaketime was not found when the build was configured"; exit 77; }
}
# at_clock TIME ARGS...: starts the program with ARGS, libfaketime
# (CHOICEGEN_FAKETIME) preloaded and its clock at TIME: "YYYY-MM-DD
# hh:mm:ss", a clock that stands still, or as FAKETIME_FMT reads it.  The
# library itself: the faketime wrapper makes a semaphore named after its
# process id, which a stale one and a reused id break.  The program reads
# only the wall clock; faking the monotonic one too can hang a program as
# it starts.
at_clock() {
    local time=$1
    shift
    LD_PRELOAD=$CHOICEGEN_FAKETIME${LD_PRELOAD:+:$LD_PRELOAD} FAKETIME=$time FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "${launch[@]}" "$@"
}

# need_strace: strace, and a system where it can trace the program.  A
# process that is traced already (the suite run under strace -f) or a
# sandbox without ptrace can't be: the check is then skipped, saying why,
# unless it has failed before it got here.
need_strace() {
    command -v strace >/dev/null || { echo "FAIL: strace is not installed"; exit 1; }
    local why
    why=$(strace -o /dev/null true 2>&1) && return
    [ "$failed" = 0 ] || exit 1
    echo "SKIPPED: strace can't trace a program here: $(tail -n 1 <<<"$why")"
    exit 77
}
# traced STRACE_ARGS...: strace, and the program under it.  LeakSanitizer
# can't work under ptrace: leaks are the other checks' to find.
traced() { ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" strace "$@"; }

# feed_slowly FIFO: writes list.txt into FIFO as a slow writer would: its
# first line, then, once the reader has taken those bytes and the clock
# has gone on by two seconds, the rest.  Prints the second, by the fine
# clock, at which the reader had taken the first line: a program that
# read the clock before it read the list read a second up to that one.
# The shell becomes the writer: started in the background, its process
# id is the writer's, to end it by.
feed_slowly() {
    exec perl -MTime::HiRes -e '
        require "sys/ioctl.ph";
        open(my $list, "<", "list.txt") or die "list.txt: $!\n";
        my $first = <$list>;
        my $rest = do { local $/; <$list> };
        open(my $fifo, ">", $ARGV[0]) or die "$ARGV[0]: $!\n";
        $fifo->autoflush(1);
        print $fifo $first;
        my $unread = pack("i", 0);
        until (ioctl($fifo, FIONREAD(), $unread) && unpack("i", $unread) == 0) { Time::HiRes::sleep(0.01) }
        my $taken = int(Time::HiRes::time());
        $| = 1;
        print "$taken\n";
        # time() is the coarse clock, as the C library reads it.
        Time::HiRes::sleep(0.05) until time() >= $taken + 2;
        print $fifo $rest;
        close $fifo;' "$1"
}

failed=0
fail() { echo "FAIL: $*"; failed=1; }
# How an input/output error (EIO) reaches the message: WASI's C library,
# from musl, has words of its own for it, and Wine hands a Windows program
# that error as one its C run-time calls EINVAL.
io_error="Input/output error"
[ -z "$under_wasi" ] || io_error="I/O error"
[ -z "$under_wine" ] || io_error="Invalid argument"


# run ARGS...: runs the program, leaving out, err and status.  It sees
# itself as $shown.
run() {
    run_program out err "$@"
    newlines_from_crlf out || failed=1
    newlines_from_crlf err || failed=1
}
expect_status() { [ "$status" = "$1" ] || fail "status $status, expected $1"; }
expect_err() { { [ "$(cat err)" = "$1" ] && [ "$(tail -c 1 err | od -An -c | tr -d ' ')" = '\n' ]; } || fail "standard error: $(cat err)"; }
expect_no_output() { [ ! -s out ] || fail "standard output not empty: $(head -c 200 out)"; }
expect_no_error() { [ ! -s err ] || fail "standard error: $(cat err)"; }

case $check in
usage)
    run
    expect_status 254   # 1022, of which a parent sees the low eight bits
    expect_no_output
    expect_err "Usage: $shown file"
    if [ ${#runner[@]} = 0 ]; then
        # Typed as a path, the name is that path.
        ("$program") >out 2>err
        [ "$(cat err)" = "Usage: $program file" ] || fail "program name not as typed: $(cat err)"
    fi ;;
extra_arguments)
    run list.txt other.txt -x
    expect_status 0
    expect_no_error
    [ "$(sed -n 2p out)" = "%% with command line: $shown list.txt" ] || fail "second header line: $(sed -n 2p out)"
    [ "$(tail -n +3 out)" = "$body" ] || fail "body: $(cat out)" ;;
overview_under_fixed_clock)
    need_faketime
    TZ=UTC at_clock '2007-01-05 14:03:09' list.txt >out 2>err
    status=$?
    expect_status 0
    expect_no_error
    printf '%%%% Generated Fri Jan 05 14:03:09 2007\n%%%% with command line: %s list.txt\n%s\n' "$shown" "$body" >expected
    cmp -s out expected || { fail "script differs:"; diff expected out; } ;;
day_padding_and_local_time)
    need_faketime
    TZ=UTC at_clock '1999-12-31 23:59:59' list.txt >out 2>&1
    [ "$(head -n 1 out)" = "%% Generated Fri Dec 31 23:59:59 1999" ] || fail "first header line: $(head -n 1 out)"
    TZ=UTC at_clock '2024-02-09 08:07:06' list.txt >out 2>&1
    [ "$(head -n 1 out)" = "%% Generated Fri Feb 09 08:07:06 2024" ] || fail "first header line: $(head -n 1 out)"
    # One instant in other zones, daylight saving time included (POSIX
    # zone rules: no time zone files needed).
    for zone_and_line in "JST-9|Fri Jan 05 23:03:09 2007|1168005789" "EST5EDT,M3.2.0,M11.1.0|Fri Jan 05 09:03:09 2007|1168005789" \
        "EST5EDT,M3.2.0,M11.1.0|Thu Jul 05 10:03:09 2007|1183644189"; do
        IFS='|' read -r zone line seconds <<<"$zone_and_line"
        TZ=$zone FAKETIME_FMT=%s at_clock "$seconds" list.txt >out 2>&1
        [ "$(head -n 1 out)" = "%% Generated $line" ] || fail "in $zone: $(head -n 1 out)"
    done ;;
date_ignores_locale)
    # The day and month names are English in every locale: in one whose
    # names are not (the C library's date shows it), they stay so.
    need_faketime
    locale=fr_FR.UTF-8
    [ "$(LC_ALL=$locale date -u -d @0 +%a 2>/dev/null)" != "$(LC_ALL=C date -u -d @0 +%a)" ] || {
        echo "SKIPPED: the locale $locale is not generated here (Debian: in /etc/locale.gen, then locale-gen)"
        exit 77
    }
    LC_ALL=$locale LANG=$locale TZ=UTC at_clock '2024-02-09 08:07:06' list.txt >out 2>&1
    [ "$(head -n 1 out)" = "%% Generated Fri Feb 09 08:07:06 2024" ] || fail "names follow the locale: $(head -n 1 out)" ;;
date_window)
    # The first header line is the clock's second at the start of the run,
    # in the zone TZ names: UTC, east of UTC, and with daylight saving time
    # (POSIX rules: no time zone files needed).  The southern rule is in
    # daylight saving time while the northern one is not.  The Windows C
    # library reads a three-letter name, an offset and a daylight saving
    # name, with the US rules of the northern zone here: the southern one
    # is beyond it.
    zones=(UTC JST-9 'EST5EDT,M3.2.0,M11.1.0')
    [ -n "$under_wine" ] || zones+=('AEST-10AEDT,M10.1.0,M4.1.0/3')
    for zone in "${zones[@]}"; do
        before=$(clock_before)
        TZ=$zone run list.txt
        after=$(clock_after)
        expect_status 0
        expect_no_error
        TZ=$zone header_in_window "$(head -n 1 out)" "$before" "$after" ||
            fail "in $zone, first header line not of a second from $before to $after: $(head -n 1 out)"
    done ;;
date_at_the_start)
    # The first header line is the clock's second at the start of the run,
    # however slowly the list comes: from a pipe that holds back the list
    # after its first line.
    mkfifo slow.txt
    before=$(clock_before)
    feed_slowly slow.txt >taken &
    feeder=$!
    TZ=UTC run slow.txt
    kill "$feeder" 2>/dev/null  # still there when the program never read the list
    wait "$feeder"
    expect_status 0
    expect_no_error
    [ "$(tail -n +3 out)" = "$body" ] || fail "body: $(cat out)"
    taken=$(cat taken)
    TZ=UTC header_in_window "$(head -n 1 out)" "$before" "${taken:-0}" ||
        fail "first header line not of a second from $before to $taken, when the first line was read: $(head -n 1 out)" ;;
missing_file)
    run no-such.txt
    expect_status 102
    expect_err "Can't open file \`no-such.txt'."
    expect_no_output
    [ ! -e no-such.txt ] || fail "the path was created" ;;
empty_path)
    run ""
    expect_status 102
    expect_err "Can't open file \`'."
    expect_no_output ;;
directory)
    mkdir lists
    run lists
    expect_status 102
    expect_err "Can't open file \`lists'."
    expect_no_output ;;
unreadable)
    chmod 000 list.txt
    # Root reads any file by two capabilities; without them it is held to
    # the file's mode, as its owner (and it still reaches the program and
    # its runner wherever the checkout is).
    [ "$(id -u)" != 0 ] || launch=(setpriv '--bounding-set=-dac_override,-dac_read_search' "${launch[@]}")
    run list.txt
    expect_status 102
    expect_err "Can't open file \`list.txt'."
    expect_no_output ;;
odd_paths)
    name=$'50% of\nlists %s.txt'
    cp list.txt "$name"
    run "$name"
    expect_status 0
    expect_no_error
    [ "$(sed -n 2,3p out)" = "%% with command line: $shown $name" ] || fail "path not verbatim: $(sed -n 2,3p out)"
    run "%s%n%d"
    expect_status 102
    expect_err "Can't open file \`%s%n%d'." ;;
list_left_unchanged)
    # The list's bytes and its time of last change stay as they were (a
    # time long past, which any write would move), and its one open asks
    # for reading alone, which a program opening it to write and writing
    # nothing would not.  strace watches the open but under Wine, whose
    # own opens are not the program's.
    cp list.txt before.txt
    touch -d '2001-02-03 04:05:06' list.txt
    changed=$(stat -c %y list.txt)
    run list.txt
    expect_status 0
    cmp -s list.txt before.txt || fail "the weight list's bytes were changed"
    [ "$(stat -c %y list.txt)" = "$changed" ] || fail "the weight list was changed at $(stat -c %y list.txt)"
    if [ -z "$under_wine" ]; then
        need_strace
        traced -f -o trace -e trace=open,openat,creat "${launch[@]}" list.txt >out 2>err
        opens=$(grep -E '"([^"]*/)?list\.txt"' trace)  # a runner may open it by its full name
        { [ "$(grep -c . <<<"$opens")" = 1 ] && grep -q 'O_RDONLY' <<<"$opens" &&
              ! grep -qE 'O_(WRONLY|RDWR|CREAT|TRUNC|APPEND)' <<<"$opens"; } ||
            fail "the weight list opened as: ${opens:-never}"
    fi ;;
full_disk)
    run_program /dev/full err list.txt
    newlines_from_crlf err || failed=1
    expect_status 105
    expect_err "Can't write the choice script: No space left on device."
    # A list cut at the table's end, whose script can't be written either:
    # the failed write is what the run tells.
    yes '1 y' | head -n 200 >cut.txt
    run_program /dev/full err cut.txt
    newlines_from_crlf err || failed=1
    expect_status 105
    expect_err "Can't write the choice script: No space left on device." ;;
failed_write)
    # The second write of the script fails (an input/output error): the
    # first one's bytes are all that go out, the start of the script.  Only
    # the writes to out count (a runner makes writes of its own).
    need_strace
    # The script as the program writes it (with CR LF in text mode), whole.
    { echo v; for _ in $(seq 102); do echo "1e300 $(printf 't%.0s' $(seq 47))"; done; } >long.txt
    run_program whole err long.txt
    expect_status 0
    [ "$(wc -c <whole)" -gt 50000 ] || fail "a script of $(wc -c <whole) bytes: too few writes to test"
    # shellcheck disable=SC2094 # -P is strace's filter, the path of the writes traced
    traced -f -o trace -P out -e trace=write,writev -e inject=write,writev:error=EIO:when=2 "${launch[@]}" long.txt >out 2>err
    status=$?
    expect_status 105
    grep -v '^strace: ' err >message; mv message err
    newlines_from_crlf err || failed=1
    expect_err "Can't write the choice script: $io_error."
    # The date in the first line may differ by a second.
    size=$(wc -c <out)
    { [ "$size" -gt 0 ] && [ "$size" -lt 20000 ] &&
        cmp -s <(tail -n +2 out) <(tail -n +2 whole | head -c "$(tail -n +2 out | wc -c)"); } ||
        fail "not the first write's bytes of the script ($size bytes): $(od -c out | tail -n 3)" ;;
reader_gone)
    # Standard output is a pipe whose reader has gone before the script,
    # more than the pipe holds, is out.  The program is ended by SIGPIPE,
    # as a shell pipeline expects, with nothing on standard error; Windows
    # has no such signal: there the write fails, and the reason is the
    # broken pipe (not the C run-time's "Invalid argument").
    { printf 'n%.0s' $(seq 100); echo; for _ in $(seq 102); do echo "1e300 $(printf 't%.0s' $(seq 47))"; done; } >long.txt
    into_closed_pipe() {
        "${launch[@]}" long.txt 2>err | true
        status=${PIPESTATUS[0]}
    }
    into_closed_pipe
    if [ "$status" = 1 ] && [ ${#runner[@]} != 0 ] && [ ! -s err ]; then
        echo "the runner did not start the program (status 1, nothing written): once more"
        into_closed_pipe
    fi
    if [ -n "$under_wine" ]; then
        newlines_from_crlf err || failed=1
        expect_status 105
        expect_err "Can't write the choice script: Broken pipe."
    else
        expect_status 141
        expect_no_error
    fi ;;
one_end_of_file)
    # The list is read up to its end of file once: a second read would
    # wait at a terminal.  (A runner may open it by its full path, and
    # read it with readv.)  One trace file a thread (-ff): in a single
    # file, a call another thread's call interrupts is split in two
    # lines ("<unfinished ...>", "<... read resumed>"), which the count
    # would miss.
    need_strace
    traced -ff -o trace -e trace=openat,read,readv,close "${launch[@]}" list.txt >out 2>err
    status=$?
    expect_status 0
    ends=$(awk 'FNR == 1 { fd = "" } /openat\(.*["\/]list.txt"/ { fd = $NF }
        fd != "" && $0 ~ "readv?\\(" fd ", " && $NF == "0" { n++ }
        fd != "" && index($0, "close(" fd ")") { fd = "" } END { print n + 0 }' trace.*)
    [ "$ends" = 1 ] || fail "$ends reads at the end of the list: $(cat trace.* | grep -E 'read\(|openat' | tail -n 5)" ;;
closed_then_written_at_once)
    # The list is closed before the script goes out, and the script goes
    # out in one write: the calls of the process that opens the list.  (A
    # runner may open it by its full path, and start programs of its own,
    # whose standard output is not the script's.)  A short script, and one
    # of some 12 KB: past the buffer the C library would give standard
    # output (4 KiB for a file, which would write it in two) and past half
    # the script's own, inside the script's own 16 KiB.
    need_strace
    { printf 'w%.0s' $(seq 24); echo; for _ in $(seq 102); do echo "1 $(printf 't%.0s' $(seq 47))"; done; } >wide.txt
    for list in list.txt wide.txt; do
        traced -f -o trace -e trace=open,openat,close,write,writev "${launch[@]}" "$list" >out 2>err
        status=$?
        expect_status 0
        read -r closed_first writes < <(awk -v list="$list" '{ pid = $1 ~ /^[0-9]+$/ ? $1 : "" }
            fd == "" && index($0, "open") && (index($0, "\"" list "\"") || index($0, "/" list "\"")) { fd = $NF; reader = pid }
            fd == "" || pid != reader { next }
            !closed && index($0, "close(" fd ")") { closed = NR }
            /writev?\(1, / { if (!first) first = NR; writes++ }
            END { print (closed && closed < first ? "yes" : "no"), writes + 0 }' trace)
        calls=$(grep -E "$list|close\(|writev?\(1," trace | tail -n 8)
        [ "$closed_first" = yes ] || fail "$list: the list not closed before the script went out: $calls"
        [ "$writes" = 1 ] || fail "$list: the script ($(wc -c <out) bytes) went out in $writes writes: $calls"
    done ;;
read_error)
    # The first read of this file fails with an I/O error.
    run /proc/self/mem
    expect_status 104
    expect_err "Can't read file \`/proc/self/mem': $io_error."
    [ "$(wc -l <out)" = 2 ] || fail "more than the header lines: $(cat out)"
    # On one stream the message comes after them, as the program ends.
    run_program both both /proc/self/mem
    newlines_from_crlf both || failed=1
    [ "$(sed 1,2d both)" = "Can't read file \`/proc/self/mem': $io_error." ] || fail "on one stream: $(cat both)" ;;
endless_input)
    # The table is full after 102 entries: the run ends without reading on.
    yes "1 y" | timeout 60 "${launch[@]}" /dev/stdin >out 2>err
    status=$?
    expect_status 103
    expect_err "Weight list \`/dev/stdin' cut at 102 entries."
    [ "$(wc -l <out)" = 105 ] || fail "$(wc -l <out) lines"
    timeout 60 "${launch[@]}" /dev/zero >out 2>err
    status=$?
    expect_status 103
    [ "$(wc -l <out)" = 105 ] || fail "$(wc -l <out) lines from /dev/zero" ;;
huge_file)
    # 3 GiB (sparse): past what 32-bit file offsets reach.
    { cat list.txt; head -c 1000000 /dev/zero | tr '\0' 'x'; echo; } >long.txt
    truncate -s 3G long.txt
    timeout 60 "${launch[@]}" long.txt >out 2>err
    status=$?
    expect_status 103
    # The entries of the 1 MB line come after the three of the list.
    [ "$(sed -n 3,6p out)" = 'pick = \rr6
if pick < 3 then "red ball;pick=8"
if pick < 4 then "blue ball;pick=8"
if pick < 6 then "green ball;pick=8"' ] || fail "first entries: $(sed -n 3,6p out)"
    [ "$(wc -l <out)" = 105 ] || fail "$(wc -l <out) lines" ;;
text_mode_output)
    # Run without turning CR LF back: a Windows console program writes
    # each newline as CR LF, elsewhere as a line feed alone.
    CHOICEGEN_CRLF='' run list.txt
    expect_status 0
    if [ -n "${CHOICEGEN_CRLF:-}" ]; then
        printf '%s\n' "$body" | sed 's/$/\r/' >expected
    else
        printf '%s\n' "$body" >expected
    fi
    tail -n +3 out | cmp -s - expected || { fail "line ends:"; tail -n +3 out | od -c | head; } ;;
unicode_path)
    # A name outside any ANSI code page (Windows) opens; the command line
    # in the header is the platform's narrow form of the argument.  The
    # names are UTF-8 bytes here, which Wine reads as such in a UTF-8 locale.
    export LC_ALL=C.UTF-8
    cp list.txt 列表-λ.txt
    run 列表-λ.txt
    expect_status 0
    expect_no_error
    [[ $(sed -n 2p out) == "%% with command line: $shown "*".txt" ]] || fail "second header line: $(sed -n 2p out)"
    [ "$(tail -n +3 out)" = "$body" ] || fail "body: $(cat out)"
    # A name that the code page holds is written as the narrow argument
    # has it: Windows-1252 under Wine in this locale, the bytes given elsewhere.
    cp list.txt naïve.txt
    run naïve.txt
    expect_status 0
    narrow=naïve.txt
    [ -z "$under_wine" ] || narrow=$'na\xefve.txt'
    [ "$(sed -n 2p out)" = "%% with command line: $shown $narrow" ] || fail "second header line: $(sed -n 2p out | od -c)" ;;
binary_file)
    printf 'v\n1 a\0b\n\0\0\0\n\377\376 \001\n' >binary.txt
    run binary.txt
    expect_status 0
    printf 'v = \\rr1\nif v < 1 then "a\0b;v=3"\nif v < 1 then ";v=3"\nif v < 2 then "\001;v=3"\n' >expected
    tail -n +3 out | cmp -s - expected || fail "zero bytes not kept: $(tail -n +3 out | od -c | head)" ;;
*)
    echo "no such check: $check"
    exit 2 ;;
esac
exit $failed
