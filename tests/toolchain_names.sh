#!/usr/bin/env bash
# A toolchain may name the processor as it likes (Debian's own tools say
# "arm" for both ARM ABIs; others say i386, x86, i586 or arm64, or
# nothing): the packages are named by the compiler's multiarch tuple, and
# no name stops the configure.  Each case configures the program, without
# its tests, with a plain toolchain file naming the processor so, and
# checks the names of its packages.  Last, a compiler whose tuple the
# table lacks still builds the program and packs a .tar.gz alone, saying
# why there is no .deb.  Needs the cross compilers .ci/setup installs.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
failed=0

# configure NAME PROCESSOR TRIPLET [ARGUMENT...]: configures in $work/NAME
# with a toolchain naming PROCESSOR (- for none) and TRIPLET-g++.
configure() {
    local name=$1 processor=$2 triplet=$3
    shift 3
    {
        echo "set(CMAKE_SYSTEM_NAME Linux)"
        [ "$processor" = - ] || echo "set(CMAKE_SYSTEM_PROCESSOR $processor)"
        echo "set(CMAKE_CXX_COMPILER $triplet-g++)"
    } >"$work/$name.cmake"
    cmake -S . -B "$work/$name" --toolchain "$work/$name.cmake" -DBUILD_TESTING=OFF "$@" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log"; echo "FAIL: $name: no configure"; failed=1; return 1; }
}
# packed NAME: the generators, Debian architecture and system name cpack
# was given.
packed() {
    local variable
    for variable in GENERATOR DEBIAN_PACKAGE_ARCHITECTURE SYSTEM_NAME; do
        sed -n "s/^set(CPACK_$variable \"\(.\+\)\")\$/\1 /p" "$work/$1/CPackConfig.cmake"
    done | tr -d '\n'
}

#  processor  triplet                 generators, Debian name, archive name
while read -r processor triplet expected; do
    name=$processor-$triplet
    configure "$name" "$processor" "$triplet" || continue
    if [ "$(packed "$name")" = "$expected " ]; then
        echo "processor $processor, $triplet-g++: $expected"
    else
        echo "FAIL: processor $processor, $triplet-g++: $(packed "$name")instead of $expected"
        failed=1
    fi
done <<'CASES'
i386   i686-linux-gnu          TGZ;DEB i386 linux-i686
x86    i686-linux-gnu          TGZ;DEB i386 linux-i686
i586   i686-linux-gnu          TGZ;DEB i386 linux-i686
arm64  aarch64-linux-gnu       TGZ;DEB arm64 linux-aarch64
arm    arm-linux-gnueabihf     TGZ;DEB armhf linux-armhf
arm    arm-linux-gnueabi       TGZ;DEB armel linux-armel
-      powerpc64le-linux-gnu   TGZ;DEB ppc64el linux-ppc64le
-      x86_64-linux-gnu        TGZ;DEB amd64 linux-x86_64
CASES

# A compiler whose tuple the table lacks: the x86-64 one, its tuple read
# as sparc64's (set after project(), where CMake has read it).
echo 'set(CMAKE_LIBRARY_ARCHITECTURE sparc64-linux-gnu)' >"$work/sparc64.cmake"
if configure unknown sparc64 x86_64-linux-gnu -DCMAKE_PROJECT_choicegen_INCLUDE="$work/sparc64.cmake"; then
    if ! grep -q 'No Debian architecture' "$work/unknown.log"; then
        echo "FAIL: unknown tuple: no warning"; failed=1
    elif [ "$(packed unknown)" != "TGZ linux-sparc64 " ]; then
        echo "FAIL: unknown tuple: $(packed unknown)instead of a .tar.gz alone"; failed=1
    elif ! cmake --build "$work/unknown" --target choicegen >>"$work/unknown.log" 2>&1; then
        cat "$work/unknown.log"; echo "FAIL: unknown tuple: the program does not build"; failed=1
    else
        echo "unknown tuple: warned, the program built, TGZ alone"
    fi
fi
exit $failed
