#!/usr/bin/env bash
# The table of targets, cmake/targets.tsv, as scripts read it: prints the
# COLUMNs named, tab-separated, of each row (in the table's order) where
# every CONDITION holds.  A CONDITION is COLUMN=PATTERN or COLUMN!=PATTERN,
# a shell pattern: 'target=linux-*', not_released=-.  Fails on a column the
# table lacks, a target named twice, a row that has not one field for
# each column, or an empty one (the table writes - for none), and a ;
# anywhere in a row.
# Usage: targets.sh [CONDITION...] COLUMN...
#   bash cmake/targets.sh preset=cross 'target=linux-*' target emulator
set -euo pipefail
table=$(dirname "$0")/targets.tsv
fail() { echo "targets.sh: $*" >&2; exit 1; }

# The header row, the first that is not a comment, names the columns.
header=()
while IFS=$'\t' read -r -a header; do
    [[ ${header[0]:-#} == \#* ]] || break
done <"$table"
[ ${#header[@]} -gt 1 ] || fail "$table has no header row"
declare -A at=()
for index in "${!header[@]}"; do at[${header[$index]}]=$index; done
column_at() {
    [ -n "${at[$1]:-}" ] || fail "no column \"$1\" in $table (its columns: ${header[*]})"
    echo "${at[$1]}"
}

shown=() tested=() patterns=() negated=()
for argument; do
    if [[ $argument == *=* ]]; then
        name=${argument%%=*} negate=
        if [[ $name == *! ]]; then name=${name%!} negate=1; fi
        tested+=("$(column_at "$name")")
        patterns+=("${argument#*=}")
        negated+=("$negate")
    else
        shown+=("$(column_at "$argument")")
    fi
done
[ ${#shown[@]} != 0 ] || fail "no column named to print"

declare -A seen=()
printed=() line=0 rows=
while IFS= read -r text; do
    line=$((line + 1))
    [[ $text != \#* ]] || continue
    [ -n "$rows" ] || { rows=1; continue; }  # the header
    [[ $text != *$'\t\t'* && $text != $'\t'* && $text != *$'\t' ]] || fail "$table:$line: an empty field (write -)"
    [[ $text != *';'* ]] || fail "$table:$line: a ; (CMake's list separator, which its reader would split at)"
    IFS=$'\t' read -r -a fields <<<"$text"
    [ ${#fields[@]} = ${#header[@]} ] ||
        fail "$table:$line: ${#fields[@]} fields for ${#header[@]} columns"
    [ -z "${seen[${fields[0]}]:-}" ] || fail "$table:$line: ${fields[0]} again"
    seen[${fields[0]}]=1
    for index in "${!tested[@]}"; do
        # shellcheck disable=SC2053 # unquoted: a pattern
        if [[ ${fields[${tested[$index]}]} == ${patterns[$index]} ]]; then matched=1; else matched=; fi
        [ "$matched" != "${negated[$index]}" ] || continue 2
    done
    out=()
    for index in "${shown[@]}"; do out+=("${fields[$index]}"); done
    printed+=("$(IFS=$'\t' && echo "${out[*]}")")
done <"$table"
# Printed once the whole table is read: a fault in it prints no row.
[ ${#printed[@]} = 0 ] || printf '%s\n' "${printed[@]}"
