#!/usr/bin/env bash
# The C library a Linux program was built with is the one
# cmake/targets.tsv names for its target: every start file and
# library of the C library in the program's link (its link map), and
# every header of the C library and the kernel its code included (the
# compiler's dependency files of its objects), belongs to that Debian
# package, or to the kernel headers of the same architecture.  A file of
# a sysroot made from downloaded packages (cmake/make-sysroot.sh) belongs
# to the .deb it was unpacked from; any other file to the installed
# package dpkg names.
# Usage: c_library.sh MAP TARGET TABLE SYSROOT OBJECT...
#   TARGET: the packages' name of it, linux-MACHINE; TABLE:
#   cmake/targets.tsv; SYSROOT: the sysroot the program was built in,
#   or "" for none.  OBJECT: the program's objects, each with its
#   dependency file OBJECT.d beside it.
set -euo pipefail
map=$1 target=$2 table=$3 sysroot=$4
shift 4
objects=()
for list in "$@"; do  # CMake hands a target's objects over joined by ";"
    IFS=';' read -ra some <<<"$list"
    objects+=("${some[@]}")
done
project=$(realpath "$(dirname "$0")/../..")  # its own headers are in src/
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The target's row, by the names of its columns (lines of "#" are
# comments): the package, and where it comes from (the machine's,
# installed; the archive's, downloaded into a sysroot; or the cross
# toolchain's copy).
read -r expected from < <(awk -F '\t' -v target="$target" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) column[$i] = i; next }
    $1 == target && column["c_library"] && column["c_library_from"] {
        print $(column["c_library"]), $(column["c_library_from"]); exit
    }' "$table") ||
    { echo "FAIL: $table has no row for $target (or no columns c_library and c_library_from)"; exit 1; }
case $from in
sysroot) [ -n "$sysroot" ] || { echo "FAIL: $table says $target links the archive's $expected, but it had no sysroot"; exit 1; } ;;
machine | toolchain) [ -z "$sysroot" ] || { echo "FAIL: $table says $target links the $from's $expected, but it had a sysroot, $sysroot"; exit 1; } ;;
*) echo "FAIL: $table: $target's C library comes from \"$from\", not machine, sysroot or toolchain"; exit 1 ;;
esac
# Debian's kernel headers beside it: linux-libc-dev:ARCH, or the cross
# toolchain's linux-libc-dev-ARCH-cross (Alpha's C library is libc6.1).
kernel=$(sed -E 's/^libc6(\.1)?-dev/linux-libc-dev/' <<<"$expected")
echo "expected: $expected, with $kernel"

# The C library's files in the link: its start files and its archives
# (or, in a link to shared libraries, the scripts that name them), but a
# copy the build made (x32's mended libm.a script, which names the cross
# package's archives, themselves in the link).
sed -n 's/^LOAD \(.*\)$/\1/p' "$map" | grep -E '/(S|r|g|gr|M)?crt[1in]\.o$|/lib(c|c_nonshared|m|mvec|pthread|dl|rt)(-[0-9.]+)?\.(a|so)$' |
    xargs -r realpath -e | grep -v "^$(realpath "$(dirname "$map")")/" >"$work/libraries" || true
# A static program takes libc.a, one linked to shared libraries libc.so.
grep -Eq '/libc\.(a|so)$' "$work/libraries" || { echo "FAIL: $map loads no libc.(a|so)"; exit 1; }
grep -Eq '/(r|S|g|gr|M)?crt1\.o$' "$work/libraries" || { echo "FAIL: $map loads no start file (crt1.o)"; exit 1; }
# The headers outside the project's sources: the C library's, the
# kernel's, the C++ library's and the compiler's.
for object in "${objects[@]}"; do
    [ -f "$object.d" ] || { echo "FAIL: no dependency file $object.d"; exit 1; }
    sed 's/\\$//; s/^[^:]*://' "$object.d" | tr ' ' '\n' | grep '\.h$' || true
done | sort -u | xargs -r realpath -e | grep -v "^$project/src/" >"$work/headers" || true
grep -q '/stdio\.h$' "$work/headers" || { echo "FAIL: the objects' dependency files name no stdio.h"; exit 1; }

# owners <FILES: "PACKAGE FILE" for each file, from the sysroot's .debs
# or dpkg's database ("none FILE" for a file of no package).
: >"$work/contents"
if [ -n "$sysroot" ]; then
    sysroot=$(realpath -e "$sysroot")
    for deb in "$sysroot"/../*.deb; do
        # shellcheck disable=SC2016 # dpkg-deb's fields, not the shell's
        package=$(dpkg-deb -W --showformat='${Package}:${Architecture}' "$deb")
        dpkg-deb -c "$deb" | awk -v p="$package" -v root="$sysroot" '{ sub(/^\./, root, $6); print p, $6 }'
    done >"$work/contents"
fi
owners() {
    local files
    mapfile -t files
    # Debian 12 has /lib beside /usr/lib: a package may name either.
    { cat "$work/contents"
      dpkg-query -S "${files[@]}" "${files[@]/#\/usr\/lib\//\/lib\/}" 2>/dev/null |
          sed 's/, [^:]*//; s/^\([^:]*:*[^:]*\): /\1 /; s| /lib/| /usr/lib/|' || true
    } | awk 'NR == FNR { owner[$1] = "none" ; next } ($2 in owner) && owner[$2] == "none" { owner[$2] = $1 }
             END { for (file in owner) print owner[file], file }' <(printf '%s\n' "${files[@]}") - | sort -k2
}

failed=0
# crti.o and crtn.o are the compiler's where the C library has none
# (RISC-V).
while read -r owner file; do
    if [ "$owner" = "$expected" ]; then echo "ok: $file ($owner)"
    elif [[ $owner == libgcc-* && $file == */crt[in].o ]]; then echo "ok: $file (the compiler's, $owner)"
    else echo "FAIL: $file is of $owner, not of $expected"; failed=1; fi
done < <(owners <"$work/libraries")
# A header of the C library or the kernel must be of the expected ones;
# the others are the compiler's.
while read -r owner file; do
    case $owner in
    "$expected" | "$kernel") ;;
    none | libc6-dev* | linux-libc-dev* | *libc*-cross)
        echo "FAIL: $file is of $owner, neither $expected nor $kernel"
        failed=1
        ;;
    esac
done < <(owners <"$work/headers")
[ "$failed" = 1 ] || echo "ok: $(wc -l <"$work/headers") headers, none of another C library"
exit $failed
