#!/usr/bin/env bash
# The table of protections, from cmake/protections.tsv, for
# doc/building.md: one row for the targets whose programs carry the
# same, named as the packages name them.
set -euo pipefail
table=$(dirname "$0")/../../cmake/protections.tsv
awk -F '\t' '
    NR == 1 { next }
    NF != 5 { printf "%s:%d: %d fields, not 5\n", FILENAME, NR, NF > "/dev/stderr"; failed = 1; exit }
    {
        # words WORDS: each in backquotes, or "none" for "-".
        facts = $2 "\t" words($3) "\t" words($4) "\t" ($5 == "-" ? "" : " " $5)
        if (facts in targets) targets[facts] = targets[facts] ", "
        else order[++rows] = facts
        targets[facts] = targets[facts] "`" $1 "`"
    }
    function words(list) { if (list == "-") return "none"; gsub(/ /, "` `", list); return "`" list "`" }
    END {
        if (failed) exit 1
        if (!rows) { print FILENAME ": no targets" > "/dev/stderr"; exit 1 }
        print "| target | linked | the program shows | its objects show | what the target lacks |"
        print "|---|---|---|---|---|"
        for (row = 1; row <= rows; row++) {
            split(order[row], fact, "\t")
            printf "| %s | %s | %s | %s |%s |\n", targets[order[row]], fact[1], fact[2], fact[3], fact[4]
        }
    }' "$table"
