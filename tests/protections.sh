#!/usr/bin/env bash
# The protections the build chose for its target (cmake/hardening.cmake),
# read back from what it built: the program's headers, and the objects of
# the program's own code, whose calls a stripped static program no longer
# names.  Every protection listed must be found; one this script can't
# read fails.
# Usage: protections.sh PROGRAM READER NM "PROTECTION..." OBJECT...
#   READER: readelf for an ELF program, the target's objdump for a PE one.
#   OBJECT: the program's objects and libraries of its own code.
set -euo pipefail
program=$1 reader=$2 nm=$3
read -ra protections <<<"$4"
shift 4
# CMake hands a target's objects over as one list, joined by ";".
objects=()
for list in "$@"; do
    IFS=';' read -ra some <<<"$list"
    objects+=("${some[@]}")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
# found WHAT: WHAT is there; missing WHAT: it is not, and the test fails.
found() { echo "ok: $1"; }
missing() { echo "MISSING: $1"; failed=1; }
# has PATTERN FILE: an extended regular expression matches a line of FILE.
has() { grep -Eq -- "$1" "$2"; }

case $(basename "$reader") in
*readelf*)
    "$reader" -hlSdW "$program" >"$work/headers"
    "$reader" -nW "${objects[@]}" >"$work/notes"
    ;;
*objdump*)
    "$reader" -p "$program" >"$work/headers"
    ;;
*)
    echo "no reader of program headers: $reader"
    exit 1
    ;;
esac
"$nm" -u "${objects[@]}" >"$work/calls"

for protection in "${protections[@]}"; do
    case $protection in
    pie)
        if has '^ *Type: +DYN' "$work/headers"; then found "position independent"; else missing "position independence"; fi
        ;;
    relro)
        if has '^ *GNU_RELRO ' "$work/headers"; then found "RELRO segment"; else missing "RELRO segment"; fi
        # A program with no dynamic section has every relocation applied
        # when it starts, before RELRO; one with it must say BIND_NOW.
        if ! has '^Dynamic section' "$work/headers"; then
            found "no dynamic section: nothing bound lazily"
        elif has '\((FLAGS)\) +.*BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' "$work/headers"; then
            found "BIND_NOW"
        else
            missing "BIND_NOW"
        fi
        ;;
    noexecstack)
        if has '^ *GNU_STACK +(0x[0-9a-f]+ +){5}RW +' "$work/headers"; then found "stack not executable"
        else missing "a stack that is not executable (GNU_STACK RW)"; fi
        ;;
    no_comment)
        if has '\] \.comment ' "$work/headers"; then missing "no .comment section"; else found "no .comment section"; fi
        ;;
    stack_protector)
        if has ' U _*__stack_chk_fail(_local)?$' "$work/calls"; then found "stack protector (__stack_chk_fail)"
        else missing "stack protector: no object calls __stack_chk_fail"; fi
        ;;
    fortify)
        if has ' U _*__[a-z0-9_]+_chk$' "$work/calls"; then
            found "fortified calls ($(grep -Eo '__[a-z0-9_]+_chk$' "$work/calls" | sort -u | xargs))"
        else
            missing "fortified calls: no object calls a __*_chk function"
        fi
        ;;
    cf_protection)
        if has 'x86 feature: IBT, SHSTK' "$work/notes"; then found "x86 control-flow protection (IBT, SHSTK) in the objects"
        else missing "x86 control-flow protection in the objects"; fi
        ;;
    branch_protection)
        if has 'AArch64 feature: BTI, PAC' "$work/notes"; then found "ARM branch protection (BTI, PAC) in the objects"
        else missing "ARM branch protection in the objects"; fi
        ;;
    dynamic_base)
        if has '^[[:space:]]+DYNAMIC_BASE' "$work/headers"; then found "DYNAMIC_BASE"; else missing "DYNAMIC_BASE"; fi
        if has 'relocations stripped' "$work/headers"; then missing "relocations, for a base address chosen at run time"
        else found "relocations kept"; fi
        ;;
    high_entropy_va)
        if has '^[[:space:]]+HIGH_ENTROPY_VA' "$work/headers"; then found "HIGH_ENTROPY_VA"; else missing "HIGH_ENTROPY_VA"; fi
        ;;
    nx_compat)
        if has '^[[:space:]]+NX_COMPAT' "$work/headers"; then found "NX_COMPAT"; else missing "NX_COMPAT"; fi
        ;;
    *)
        missing "$protection: no way to read it"
        ;;
    esac
done
exit $failed
