#!/usr/bin/env bash
# The Windows program started by a Windows parent with exact command lines
# (command_line_launcher): the list it opens is the one that the C
# run-time's split of the line gives as the first argument, and the
# header and messages write that word's narrow form (the ANSI code page,
# Windows-1252 here).  Each list's name says which list was opened.
# Usage: command_lines.sh PROGRAM LAUNCHER.  Exit 0 passes, else fails.
# CHOICEGEN_RUNNER (Wine) starts the launcher; with CHOICEGEN_CRLF the
# program's newlines must come out as CR LF.
set -u
windows_program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
program=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/crlf_newlines.sh"
source "$here/runner.sh"
[ -n "$under_wine" ] || { echo "FAIL: no Wine runner: the launcher is a Windows program"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
# Wine reads the Linux names as UTF-8 in this locale.
export LC_ALL=C.UTF-8
for name_and_file in plain:a.txt full_width:ａ.txt good:good.txt x:x unicode:列表-λ.txt spaced:'with space.txt' \
    unicode_spaced:'列表 λ.txt' full_width_quote:ａ＂b.txt; do
    printf '%s\n1 t\n' "${name_and_file%%:*}" >"${name_and_file#*:}"
done
mkdir sub && printf 'in_sub\n1 t\n' >sub/list.txt
path="Z:${windows_program//\//\\}"

failed=0
# check LINE STATUS WORDS NAME: the program, started with the command line
# "PATH"LINE (PATH its Windows path), ends with STATUS, and the second
# header line is "%% with command line: WORDS" (PATH standing for the
# path); NAME is the name of the list opened, or, for status 102, the
# word in the message.
check() {
    local line=$1 expected_status=$2 words=${3//PATH/$path} name=$4 problems=
    printf '"%s"%s' "$path" "$line" >command_line
    run_program out err "$path" command_line
    newlines_from_crlf out || problems+=" (standard output)"
    newlines_from_crlf err || problems+=" (standard error)"
    [ "$status" = "$expected_status" ] || problems+=" status $status;"
    if [ "$expected_status" = 102 ]; then
        [ "$(cat err)" = "Can't open file \`$name'." ] || problems+=" standard error: $(cat err);"
        [ ! -s out ] || problems+=" standard output not empty;"
    else
        [ ! -s err ] || problems+=" standard error: $(cat err);"
        [ "$(sed -n 2p out)" = "%% with command line: $words" ] || problems+=" second header line: $(sed -n 2p out);"
        [ "$(sed -n 3p out)" = "$name = \\rr1" ] || problems+=" the list opened: $(sed -n 3p out | cut -d' ' -f1);"
    fi
    if [ -n "$problems" ]; then
        echo "FAIL: with the command line \"PATH\"$line:$problems"
        failed=1
    fi
}

# A quoted "" within quotes is one quote for the C run-time: a third word
# that a second splitter may count otherwise.
check ' ａ.txt "a""b c"' 0 'PATH a.txt' full_width
check ' 列表-λ.txt "a""b c"' 0 'PATH ??-?.txt' unicode
# Text right after the quoted path is part of the program's word.
check 'x good.txt "a"""b c"' 0 'PATHx good.txt' good
check 'x  good.txt' 0 'PATHx good.txt' good
check ' a.txt' 0 'PATH a.txt' plain
check '	a.txt	other' 0 'PATH a.txt' plain
check ' ａ.txt' 0 'PATH a.txt' full_width
check ' "with space.txt" b' 0 'PATH with space.txt' spaced
check ' "列表 λ.txt"' 0 'PATH ?? ?.txt' unicode_spaced
check ' wi"th sp"ace.txt' 0 'PATH with space.txt' spaced
# A full-width quote is a character of the name, whatever its narrow form.
check ' ａ＂b.txt "c d"' 0 'PATH a"b.txt' full_width_quote
# Backslashes are literal but before a quote: 2n of them are n and the
# quote, 2n + 1 are n and a quote character.
check ' sub\list.txt' 0 'PATH sub\list.txt' in_sub
check ' "sub\\"list.txt' 0 'PATH sub\list.txt' in_sub
check ' "sub\\\\"list.txt' 0 'PATH sub\\list.txt' in_sub
check ' sub\\\"list.txt' 102 '' 'sub\"list.txt'
check ' ""' 102 '' ''
check ' "" a.txt' 102 '' ''
check ' a.txt""' 0 'PATH a.txt' plain
exit $failed
