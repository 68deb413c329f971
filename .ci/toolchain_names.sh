#!/usr/bin/env bash
# A toolchain may name the processor as it likes (Debian's own tools say
# "arm" for both ARM ABIs; others say i386, x86, i586 or arm64, or
# nothing): what a target needs, and its packages' names, come from the
# compiler's multiarch tuple where the name does not tell, and no name
# stops the build.  Each case configures and builds the program, without
# its tests, with a plain toolchain file naming the processor so, and
# checks the names of its packages: among them m68k named by nothing (its
# build needs -m68040, or the program does not compile), x32 named x86_64
# (not 32-bit x86, for all its 4-byte pointers) and big-endian MIPS,
# which Debian has no architecture for (a .tar.gz alone).  Last, a
# compiler whose tuple cmake/targets.tsv lacks still builds the program,
# its packages a .tar.gz alone, and the configure says why there is no
# .deb.  Needs the cross compilers .ci/setup installs.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
failed=0

# build NAME PROCESSOR TRIPLET [ARGUMENT...]: configures in $work/NAME,
# with a toolchain naming PROCESSOR (- for none) and TRIPLET-g++ and the
# ARGUMENTs, and builds the program.
build() {
    local name=$1 processor=$2 triplet=$3
    shift 3
    {
        echo "set(CMAKE_SYSTEM_NAME Linux)"
        [ "$processor" = - ] || echo "set(CMAKE_SYSTEM_PROCESSOR $processor)"
        echo "set(CMAKE_CXX_COMPILER $triplet-g++)"
    } >"$work/$name.cmake"
    if ! { cmake -S . -B "$work/$name" --toolchain "$work/$name.cmake" -DBUILD_TESTING=OFF "$@" &&
           cmake --build "$work/$name" --target choicegen -j 2; } >"$work/$name.log" 2>&1; then
        cat "$work/$name.log"
        echo "FAIL: processor $processor, $triplet-g++: no program"
        failed=1
        return 1
    fi
}
# packed NAME: the generators, Debian architecture and system name cpack
# was given, those set, each followed by a space.
packed() {
    bash .ci/cpack_settings.sh "$work/$1" GENERATOR DEBIAN_PACKAGE_ARCHITECTURE SYSTEM_NAME | sed '/^$/d' | tr '\n' ' '
}

# The packages of each case are its compiler's row's in cmake/targets.tsv
# (the row of that triplet): a .tar.gz named by the machine's name, and a
# .deb where the row has Debian's architecture.
#  processor  triplet
while read -r processor triplet; do
    name=$processor-$triplet
    row=$(bash cmake/targets.sh "triplet=$triplet" debian archive)
    [ -n "$row" ] || { echo "FAIL: no row of cmake/targets.tsv has the triplet $triplet"; failed=1; continue; }
    IFS=$'\t' read -r debian archive <<<"$row"
    if [ "$debian" = - ]; then expected="TGZ linux-$archive"; else expected="TGZ;DEB $debian linux-$archive"; fi
    build "$name" "$processor" "$triplet" || continue
    if [ "$(packed "$name")" = "$expected " ]; then
        echo "processor $processor, $triplet-g++: built; $expected"
    else
        echo "FAIL: processor $processor, $triplet-g++: $(packed "$name")instead of $expected"
        failed=1
    fi
done <<'CASES'
i386   i686-linux-gnu
x86    i686-linux-gnu
i586   i686-linux-gnu
-      i686-linux-gnu
arm64  aarch64-linux-gnu
arm    arm-linux-gnueabihf
arm    arm-linux-gnueabi
-      powerpc64le-linux-gnu
-      x86_64-linux-gnu
-      mips-linux-gnu
x86_64 x86_64-linux-gnux32
-      m68k-linux-gnu
CASES

# A compiler whose tuple the table lacks: the x86-64 one, its tuple read
# as OpenRISC's (set after project(), where CMake has read it).
echo 'set(CMAKE_LIBRARY_ARCHITECTURE or1k-linux-gnu)' >"$work/or1k.cmake"
if build unknown or1k x86_64-linux-gnu -DCMAKE_PROJECT_choicegen_INCLUDE="$work/or1k.cmake"; then
    if ! grep -q 'No Debian architecture' "$work/unknown.log"; then
        echo "FAIL: unknown tuple: no warning"
        failed=1
    elif [ "$(packed unknown)" != "TGZ linux-or1k " ]; then
        echo "FAIL: unknown tuple: $(packed unknown)instead of a .tar.gz alone"
        failed=1
    else
        echo "unknown tuple: built, warned, TGZ alone"
    fi
fi
exit $failed
