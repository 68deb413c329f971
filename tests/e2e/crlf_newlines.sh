# shellcheck shell=bash
# newlines_from_crlf FILE: with CHOICEGEN_CRLF set, checks that every newline
# in FILE came out as CR LF and turns each pair back into a newline.
newlines_from_crlf() {
    [ -n "${CHOICEGEN_CRLF:-}" ] || return 0
    local lf crlf
    lf=$(tr -cd '\n' <"$1" | wc -c)
    crlf=$(perl -0777 -ne 'print scalar(() = /\r\n/g)' "$1")
    if [ "$lf" != "$crlf" ]; then
        echo "$1: $lf newlines, of which $crlf are CR LF"
        return 1
    fi
    perl -0777 -pi -e 's/\r\n/\n/g' "$1"
}
