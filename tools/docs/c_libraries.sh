#!/usr/bin/env bash
# The table of the C libraries the Linux programs link, from
# cmake/targets.tsv (its columns by name; lines of "#" are
# comments), for doc/building.md.
set -euo pipefail
table=$(dirname "$0")/../../cmake/targets.tsv
awk -F '\t' '
    /^#/ { next }
    !header++ {
        for (i = 1; i <= NF; i++) column[$i] = i
        if (!column["target"] || !column["c_library"] || !column["c_library_from"]) {
            print FILENAME ": no columns target, c_library and c_library_from" > "/dev/stderr"; exit 1
        }
        print "| target | C library linked in (Debian package) | from |"
        print "|---|---|---|"
        next
    }
    $1 !~ /^linux-/ { next }
    {
        package = $(column["c_library"]); from = $(column["c_library_from"])
        if (from == "machine") where = "the machine'\''s, installed"
        else if (from == "sysroot") {
            architecture = package; sub(/^[^:]*:/, "", architecture)
            where = "the archive, into `build/sysroots/" architecture "/`"
        } else if (from == "toolchain") where = "the cross toolchain'\''s copy"
        else { printf "%s:%d: from %s, not machine, sysroot or toolchain\n", FILENAME, NR, from > "/dev/stderr"; exit 1 }
        printf "| `%s` | `%s` | %s |\n", $(column["target"]), package, where
    }' "$table"
