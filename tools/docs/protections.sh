#!/usr/bin/env bash
# The table of protections, from cmake/protections.tsv, for
# doc/building.md: one row for the targets whose programs carry the
# same, named as the packages name them.  The targets a default_row's default
# row covers (linux, for each linux-MACHINE of cmake/targets.tsv with no
# row of its own) are named from cmake/targets.tsv.  Fails on a row for a
# target the table of targets has not, a target named twice or with
# neither row, and a row the same as its default's, which would only hide
# that it is one.
# shellcheck disable=SC2016 # the backquotes are Markdown's, not the shell's
set -euo pipefail
here=$(dirname "$0")
targets=$(bash "$here/../../cmake/targets.sh" target)
awk -F '\t' -v targets="$targets" '
    BEGIN {
        count = split(targets, target, "\n")
        for (n = 1; n <= count; n++) {
            known[target[n]] = 1
            if (target[n] ~ /-/) systems[substr(target[n], 1, index(target[n], "-") - 1)] = 1
        }
    }
    /^#/ { next }
    !header++ { next }
    NF != 5 { printf "%s:%d: %d fields, not 5\n", FILENAME, FNR, NF > "/dev/stderr"; failed = 1; exit }
    !($1 in known) && !($1 in systems) {
        printf "%s:%d: a row for %s, which is neither a target of cmake/targets.tsv nor the system of one\n",
               FILENAME, FNR, $1 > "/dev/stderr"
        failed = 1; exit
    }
    $1 in facts_of { printf "%s:%d: %s again\n", FILENAME, FNR, $1 > "/dev/stderr"; failed = 1; exit }
    {
        # words WORDS: each in backquotes, or "none" for "-".
        facts_of[$1] = $2 "\t" words($3) "\t" words($4) "\t" ($5 == "-" ? "" : " " $5)
        line_of[$1] = FNR
        rows_in_order[++rows] = $1
    }
    function words(list) { if (list == "-") return "none"; gsub(/ /, "` `", list); return "`" list "`" }
    END {
        if (failed) exit 1
        if (!rows) { print FILENAME ": no rows" > "/dev/stderr"; exit 1 }
        # Each target of the table of targets, in its order, to its own
        # row or to the default row of its system.
        for (n = 1; n <= count; n++) {
            name = target[n]
            default_row = name ~ /-/ ? substr(name, 1, index(name, "-") - 1) : ""
            if (name in facts_of) {
                if (default_row in facts_of && facts_of[name] == facts_of[default_row]) {
                    printf "%s:%d: %s: the same as the default row %s, which covers it without one\n",
                           FILENAME, line_of[name], name, default_row > "/dev/stderr"
                    exit 1
                }
                covers[name] = "`" name "`"
            } else if (default_row in facts_of) {
                covered[default_row] = covered[default_row] (covered[default_row] == "" ? "" : ", ") "`" name "`"
            } else {
                printf "%s: no row for %s, nor a default row %s\n", FILENAME, name, default_row > "/dev/stderr"
                exit 1
            }
        }
        for (default_row in systems) {
            if (default_row in facts_of) {
                covers[default_row] = "the default, `" default_row "`: every `" default_row "-MACHINE` without a row" \
                    " of its own (" (covered[default_row] == "" ? "none now" : covered[default_row]) ")"
            }
        }
        # Targets whose programs carry the same share a row, in the order
        # of their rows.
        for (row = 1; row <= rows; row++) {
            facts = facts_of[rows_in_order[row]]
            if (facts in shown) shown[facts] = shown[facts] ", " covers[rows_in_order[row]]
            else { order[++shown_rows] = facts; shown[facts] = covers[rows_in_order[row]] }
        }
        print "| target | linked | the program shows | its objects show | what the target lacks |"
        print "|---|---|---|---|---|"
        for (row = 1; row <= shown_rows; row++) {
            split(order[row], fact, "\t")
            printf "| %s | %s | %s | %s |%s |\n", shown[order[row]], fact[1], fact[2], fact[3], fact[4]
        }
    }' "$here/../../cmake/protections.tsv"
