#!/usr/bin/env bash
# The table of what cmake --install puts under the prefix, from
# packaging/installed-files.tsv, for doc/building.md.
set -euo pipefail
table=$(dirname "$0")/../../packaging/installed-files.tsv
awk -F '\t' '
    NR == 1 { print "| installed | what |"; print "|---|---|"; next }
    NF != 2 { printf "%s:%d: %d fields, not 2\n", FILENAME, NR, NF > "/dev/stderr"; exit 1 }
    { printf "| `%s` | %s |\n", $1, $2 }' "$table"
