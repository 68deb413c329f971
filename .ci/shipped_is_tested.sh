#!/usr/bin/env bash
# What ships is what was tested: the program in a release archive, and the
# one `cmake --install` puts in place from the same build tree, are byte
# for byte the program that tree's tests ran.  A WASI program ships as
# the module itself, and its page's .zip holds the page the tests opened
# (web/page in the build tree), which holds the module.
# Usage: shipped_is_tested.sh PROGRAM ARCHIVE (a .tar.gz, a .zip, a .deb,
# a .wasm)
set -euo pipefail
program=$1 archive=$2
build=$(dirname "$program") name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/archive"
case $archive in
*.tar.gz) tar -xzf "$archive" -C "$work/archive" ;;
*.zip) unzip -q "$archive" -d "$work/archive" ;;
*.deb) dpkg-deb -x "$archive" "$work/archive" ;;
*.wasm) mkdir -p "$work/archive/module/bin" && cp "$archive" "$work/archive/module/bin/$name" ;;
*) echo "not an archive: $archive"; exit 2 ;;
esac
cmake --install "$build" --prefix "$work/installed" >/dev/null
failed=0
# same SHIPPED WHAT: SHIPPED, described as WHAT, must be the tested program.
same() {
    if cmp "$program" "$1"; then
        echo "$2 is the tested $program"
    else
        echo "$2 differs from the tested $program"
        failed=1
    fi
}
if [[ $archive == *-web.zip ]]; then
    page=("$work"/archive/*/index.html)
    if diff -r -x LICENSE "$build/web/page" "$(dirname "${page[0]}")"; then
        echo "$(basename "$archive") holds the tested page"
    else
        echo "$(basename "$archive") differs from the tested page in $build/web/page"
        exit 1
    fi
    exit 0
fi
shipped=("$work"/archive/*/bin/"$name")
same "${shipped[0]}" "$(basename "$archive")'s bin/$name"
same "$work/installed/bin/$name" "bin/$name as cmake --install puts it"
exit $failed
