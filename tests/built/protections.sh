#!/usr/bin/env bash
# The protections cmake/protections.tsv promises for the target, read
# back from what the build made: from the program what its headers show,
# from the objects of the program's own code what only they show (the
# calls a stripped static program no longer names, the control-flow
# marks the link drops).  Every protection the target's row names must
# be found; one this script can't read fails.
# Usage: protections.sh TABLE TARGET BUILD PROGRAM READER NM OBJECT...
#   TABLE: cmake/protections.tsv, whose row for TARGET, the target as the
#   packages name it (linux-x86_64), names in its columns "program" and
#   "objects" what each must show.  A target with no row of its own has
#   its system's, the default (linux, for linux-MACHINE); with neither,
#   the test fails.
#   BUILD: "optimised" for a build whose compile optimises, without
#   sanitizers: only there are calls fortified.
#   READER: readelf for an ELF program, the target's objdump for a PE one.
#   OBJECT: the program's objects and libraries of its own code.
set -euo pipefail
table=$1 target=$2 build=$3 program=$4 reader=$5 nm=$6
shift 6
# CMake hands a target's objects over as one list, joined by ";".
objects=()
for list in "$@"; do
    IFS=';' read -ra some <<<"$list"
    objects+=("${some[@]}")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The target's row, or its system's: the row's name, then the words of
# its columns "program" and "objects", one line each ("-" for none).
awk -F '\t' -v target="$target" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) column[$i] = i; next }
    function words(heading) { return $(column[heading]) == "-" ? "" : $(column[heading]) }
    $1 == target || (target ~ /-/ && $1 == substr(target, 1, index(target, "-") - 1)) {
        row = $1 == target ? "own" : "system"
        name[row] = $1; program[row] = words("program"); objects[row] = words("objects")
    }
    END {
        if (!("program" in column) || !("objects" in column)) exit 1
        row = "own" in name ? "own" : "system"
        if (!(row in name)) exit 1
        print name[row]; print program[row]; print objects[row]
    }' "$table" >"$work/row" ||
    { echo "FAIL: $table has no row for $target, nor a default for its system (or no columns program and objects)"; exit 1; }
row=$(sed -n 1p "$work/row")
read -ra in_program < <(sed -n 2p "$work/row")
read -ra in_objects < <(sed -n 3p "$work/row")
promised="as $table promises"
[ "$row" = "$target" ] || promised="as $table's default row $row promises (it has no row of its own)"
echo "$target, $promised: the program shows ${in_program[*]:-nothing};" \
     "its objects show ${in_objects[*]:-nothing}"

case $(basename "$reader") in
*readelf*)
    "$reader" -hlSdW "$program" >"$work/headers"
    "$reader" -nW "$program" >"$work/program_notes"
    "$reader" -nW "${objects[@]}" >"$work/notes"
    ;;
*objdump*)
    "$reader" -p "$program" >"$work/headers"
    "$reader" -h "$program" >"$work/sections"
    ;;
*)
    echo "no reader of program headers: $reader"
    exit 1
    ;;
esac
"$nm" -u "${objects[@]}" >"$work/calls"

# The program's parts both writable and executable, one a line: an ELF
# program's sections with flags W and X ("section NAME") and LOAD
# segments with W and E ("segment" and the sections it holds); a PE
# program's sections of code that are not read-only.
case $(basename "$reader") in
*readelf*)
    awk '
        /^Section Headers:/ { part = "sections"; next }
        /^Program Headers:/ { part = "segments"; segment = 0; next }
        /^ Section to Segment mapping:/ { part = "mapping"; next }
        /^$/ { part = "" }
        part == "sections" && /^ *\[ *[0-9]+\]/ {
            # [Nr] Name Type Address Off Size ES Flg Lk Inf Al, Flg empty where none.
            line = $0; sub(/^[^]]*\] */, "", line)
            if (split(line, field, / +/) == 10 && field[7] ~ /W/ && field[7] ~ /X/) print "section " field[1]
        }
        part == "segments" && /^ +[A-Z_]+ +0x/ {
            # Type Offset VirtAddr PhysAddr FileSiz MemSiz Flg Align: Flg is
            # "RWE", "R E", "RW "...
            if ($1 == "LOAD" && $7 ~ /W/ && ($7 ~ /E$/ || $8 == "E")) both[segment] = 1
            segment++
        }
        part == "mapping" && $1 ~ /^[0-9]+$/ && ($1 + 0) in both { $1 = "segment"; print }' "$work/headers"
    ;;
*objdump*)
    awk '/^ +[0-9]+ [^ ]+ +[0-9a-f]+ / { name = $2; next }
         name != "" && /CODE/ && !/READONLY/ { print "section " name }
         { name = "" }' "$work/sections"
    ;;
esac >"$work/writable_and_executable"

failed=0
# found WHAT: WHAT is there; missing WHAT: it is not, and the test fails.
found() { echo "ok: $1"; }
missing() { echo "MISSING: $1"; failed=1; }
# has PATTERN FILE: an extended regular expression matches a line of FILE.
has() { grep -Eq -- "$1" "$2"; }
# marks WHAT PROPERTY: the objects carry the control-flow PROPERTY, and,
# as the table says, the program does not: the link keeps a property only
# where every object linked in has it.  A program that has it now must
# be in the table's program column.
marks() {
    if has "$2" "$work/notes"; then found "$1 in the objects"; else missing "$1 in the objects"; fi
    if has "$2" "$work/program_notes"; then
        missing "$1 in the objects alone: the program has them too, so $table must say so"
    else
        found "no $1 in the program, as $table says"
    fi
}

for protection in "${in_program[@]}"; do
    case $protection in
    pie)
        if has '^ *Type: +DYN' "$work/headers"; then found "position independent"; else missing "position independence"; fi
        ;;
    relro)
        if has '^ *GNU_RELRO ' "$work/headers"; then found "RELRO segment"; else missing "RELRO segment"; fi
        ;;
    bind_now)
        # A program with no dynamic section has every relocation applied
        # when it starts; one with it must say BIND_NOW.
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
    w_xor_x)
        if [ -s "$work/writable_and_executable" ]; then
            missing "no part both writable and executable: $(paste -sd ';' "$work/writable_and_executable")"
        else
            found "no part both writable and executable"
        fi
        ;;
    writable_plt)
        # The parts both writable and executable are the procedure linkage
        # table's, which the relocations write as instructions: each
        # section is one, each segment holds one.
        if ! has '^segment' "$work/writable_and_executable"; then
            missing "a writable and executable PLT: the program has none, so $table must say w_xor_x"
        elif grep -Evq '^section \.i?plt$|^segment .* \.i?plt( |$)' "$work/writable_and_executable"; then
            missing "writable and executable only for the PLT: $(paste -sd ';' "$work/writable_and_executable")"
        else
            found "writable and executable only for the PLT: $(paste -sd ';' "$work/writable_and_executable")"
        fi
        ;;
    *)
        missing "$protection in the program: no way to read it"
        ;;
    esac
done
# Every row says what of the program is both writable and executable.
case " ${in_program[*]} " in
*" w_xor_x "* | *" writable_plt "*) ;;
*) missing "the row's word for what is both writable and executable: w_xor_x, or writable_plt" ;;
esac
for protection in "${in_objects[@]}"; do
    case $protection in
    stack_protector)
        if has ' U _*__stack_chk_fail(_local)?$' "$work/calls"; then
            found "stack protector ($(grep -Eo '__stack_chk_fail(_local)?$' "$work/calls" | sort -u | xargs))"
        else
            missing "stack protector: no object calls __stack_chk_fail (or __stack_chk_fail_local)"
        fi
        ;;
    fortify)
        if [ "$build" != optimised ]; then
            found "fortified calls: none looked for in a build that does not optimise, or has sanitizers"
        elif has ' U _*__[a-z0-9_]+_chk$' "$work/calls"; then
            found "fortified calls ($(grep -Eo '__[a-z0-9_]+_chk$' "$work/calls" | sort -u | xargs))"
        else
            missing "fortified calls: no object calls a __*_chk function"
        fi
        ;;
    cf_protection)
        marks "x86 control-flow marks (IBT, SHSTK)" 'x86 feature: IBT, SHSTK'
        ;;
    branch_protection)
        marks "ARM branch protection (BTI, PAC)" 'AArch64 feature: BTI, PAC'
        ;;
    *)
        missing "$protection in the objects: no way to read it"
        ;;
    esac
done
# What the program carries beyond its row fails too, so that the table,
# and the default above all, never says less of a target than it has:
# a static-pie program (type DYN with no interpreter; a dynamically
# linked one may be position independent where its static link is not),
# control-flow marks in its objects.
unnamed() { case " ${in_program[*]} ${in_objects[*]} " in *" $1 "*) return 1 ;; esac; }
if [[ $(basename "$reader") == *readelf* ]]; then
    if unnamed pie && has '^ *Type: +DYN' "$work/headers" && ! has '^ *INTERP ' "$work/headers"; then
        missing "pie in the row $row: the program is static-pie, so $table must say so"
    fi
    if unnamed cf_protection && has 'x86 feature: .*(IBT|SHSTK)' "$work/notes"; then
        missing "cf_protection in the row $row: the objects carry x86 control-flow marks, so $table must say so"
    fi
    if unnamed branch_protection && has 'AArch64 feature: .*(BTI|PAC)' "$work/notes"; then
        missing "branch_protection in the row $row: the objects carry ARM branch protection, so $table must say so"
    fi
fi
exit $failed
