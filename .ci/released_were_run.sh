#!/usr/bin/env bash
# What is released has run, and what the table of targets releases is
# there: every package in BUILD/packages/ comes from a build tree whose
# tests ran its program (the golden lists; for a cross build, every part
# of the comparison lists, same_everywhere.*), read from the JUnit file
# the tree's test preset wrote; every package of each target that
# cmake/targets.tsv releases is there (the packages the README names:
# each Linux program's .tar.gz, and its .deb where Debian has its
# architecture, the source release, the Windows .zips, the WASI module
# and the page's .zip), and no other; and no target whose row says why
# it is not released has a package, or has run after all.  A package of
# a program that did not run fails, whatever made it.
# Usage: released_were_run.sh BUILD
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
failed=0

# ran TREE: 0 when TREE's tests ran its program.
ran() {
    local tree=$1 junit tests
    junit=("$tree"/*-tests.xml)
    [ -s "${junit[0]}" ] || return 1
    if grep -q '^CMAKE_TOOLCHAIN_FILE:' "$tree/CMakeCache.txt"; then
        tests='same_everywhere\.[0-9]+'
    else
        tests='golden\.[a-z_0-9]+'
    fi
    grep -qE "<testcase name=\"$tests\"" "${junit[0]}" || return 1
    ! grep -E "<testcase name=\"$tests\"" "${junit[0]}" | grep -qv 'status="run"'
}

# made_by TREE: the packages TREE's cpack makes, one a line.
made_by() {
    local generators system architecture version
    { read -r generators; read -r system; read -r architecture; read -r version; } < <(
        bash "$here/cpack_settings.sh" "$1" GENERATOR SYSTEM_NAME DEBIAN_PACKAGE_ARCHITECTURE PACKAGE_VERSION)
    case ";$generators;" in *";TGZ;"*) echo "choicegen-$version-$system.tar.gz" ;; esac
    case ";$generators;" in *";ZIP;"*) echo "choicegen-$version-$system.zip" ;; esac
    case ";$generators;" in *";DEB;"*) echo "choicegen_${version}_$architecture.deb" ;; esac
    [ "$system" != web ] || echo "choicegen-$version-wasi.wasm"
    # The machine's own program's tree makes the source release.
    grep -q '^CMAKE_TOOLCHAIN_FILE:' "$1/CMakeCache.txt" || echo "choicegen-$version.tar.gz"
}

version=$(bash "$here/cpack_settings.sh" "$build/package" PACKAGE_VERSION)
# of_row TARGET PRESET DEBIAN ARCHIVE: the packages of a target's row, as
# the README names them, one a line.
of_row() {
    local target=$1 preset=$2 debian=$3 archive=$4
    case $target in
    linux-*)
        echo "choicegen-$version-linux-$archive.tar.gz"
        [ "$debian" = - ] || echo "choicegen_${version}_$debian.deb"
        [ "$preset" != package ] || echo "choicegen-$version.tar.gz" ;;
    windows-*) echo "choicegen-$version-windows-$archive.zip" ;;
    wasi) echo "choicegen-$version-wasi.wasm"; echo "choicegen-$version-web.zip" ;;
    *) echo "$target: a target of no system this script knows" >&2; return 1 ;;
    esac
}

declare -A from_run=()
for config in "$build"/*/CPackConfig.cmake; do
    tree=$(dirname "$config")
    if ran "$tree"; then
        while read -r name; do from_run[$name]=$tree; done < <(made_by "$tree")
    fi
done

rows=$(bash "$here/../cmake/targets.sh" target preset debian archive not_released)
declare -A released=()
while IFS=$'\t' read -r target preset debian archive why; do
    names=$(of_row "$target" "$preset" "$debian" "$archive")
    while read -r name; do
        if [ "$why" = - ]; then
            released[$name]=$target
            [ -e "$build/packages/$name" ] || { echo "$name: MISSING, though $target is released"; failed=1; }
        elif [ -e "$build/packages/$name" ]; then
            echo "$target: not released ($why), yet $name is there"
            failed=1
        fi
    done <<<"$names"
    if [ "$why" != - ]; then
        if [ -d "$build/$target" ] && ran "$build/$target"; then
            echo "$target: its row says it is not released ($why), but its programs ran here"
            failed=1
        fi
        echo "$target: built, not released: $why"
    fi
done <<<"$rows"

packages=0
for package in "$build"/packages/*; do
    name=$(basename "$package")
    case $name in SHA256SUMS | build-tools.txt) continue ;; esac
    packages=$((packages + 1))
    if [ -z "${released[$name]:-}" ]; then
        echo "$name: NO TARGET OF cmake/targets.tsv RELEASES IT"
        failed=1
    elif [ -n "${from_run[$name]:-}" ]; then
        echo "$name: from ${from_run[$name]}, whose tests ran it"
    else
        echo "$name: RELEASED, BUT NO BUILD TREE'S TESTS RAN ITS PROGRAM"
        failed=1
    fi
done
[ "$packages" != 0 ] || { echo "no packages in $build/packages"; failed=1; }
exit $failed
