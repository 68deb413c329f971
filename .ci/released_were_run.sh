#!/usr/bin/env bash
# What is released has run: every package in BUILD/packages/ comes from a
# build tree whose tests ran its program (the golden lists; for a cross
# build, every part of the comparison lists, same_everywhere.*), read from
# the JUnit file the tree's test preset wrote; every target doc/releasing.md
# lists as built, not released, was found not to run and has no package;
# and the README's table of packages names exactly the Linux packages
# there are.  A package of a program that did not run fails, whatever
# made it.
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

# names TREE: the packages TREE's cpack makes, one a line.
names() {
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

declare -A from_run=()
for config in "$build"/*/CPackConfig.cmake; do
    tree=$(dirname "$config")
    if ran "$tree"; then
        while read -r name; do from_run[$name]=$tree; done < <(names "$tree")
    fi
done
packages=0
for package in "$build"/packages/*; do
    name=$(basename "$package")
    case $name in SHA256SUMS | build-tools.txt) continue ;; esac
    packages=$((packages + 1))
    if [ -n "${from_run[$name]:-}" ]; then
        echo "$name: from ${from_run[$name]}, whose tests ran it"
    else
        echo "$name: RELEASED, BUT NO BUILD TREE'S TESTS RAN ITS PROGRAM"
        failed=1
    fi
done
[ "$packages" != 0 ] || { echo "no packages in $build/packages"; failed=1; }

for file in "$here"/../cmake/targets/linux-*.cmake; do
    target=$(basename "$file" .cmake)
    why=$(bash "$here/not_released.sh" "$target") || continue
    if [ ! -f "$build/$target/not-released.txt" ]; then
        echo "$target: doc/releasing.md says it is not released ($why), but its programs ran here"
        failed=1
    fi
    while read -r name; do
        if [ -e "$build/packages/$name" ]; then
            echo "$target: not released ($why), yet $name is there"
            failed=1
        fi
    done < <(names "$build/$target")
    echo "$target: built, not released: $why"
done

# The README's table of Linux packages: a row for each, by the names in
# its .deb and .tar.gz columns.
# table_rows: the table's rows but its heading.
table_rows() {
    awk '/^### Which package/ { seen = 1; next } seen && /^\|/ { table = 1; if (/`/) print; next } table { exit }' \
        "$here/../README.md" | tail -n +2
}
version=$(bash "$here/cpack_settings.sh" "$build/package" PACKAGE_VERSION)
while IFS='|' read -r _ processor deb archive _; do
    deb=$(sed -n 's/^ *`\([^`]*\)`.*/\1/p' <<<"$deb")
    archive=$(sed -n 's/^ *`\([^`]*\)`.*/\1/p' <<<"$archive")
    for name in ${deb:+"choicegen_${version}_$deb.deb"} "choicegen-$version-linux-$archive.tar.gz"; do
        if [ ! -e "$build/packages/$name" ]; then
            echo "README: the row of$processor names $name, which is not released"
            failed=1
        fi
    done
done < <(table_rows)
rows=$(table_rows | wc -l)
archives=$(find "$build/packages" -name "choicegen-$version-linux-*.tar.gz" | wc -l)
if [ "$rows" != "$archives" ]; then
    echo "README: its table of packages has $rows rows, for $archives Linux programs released"
    failed=1
fi
exit $failed
