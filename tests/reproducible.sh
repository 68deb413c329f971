#!/usr/bin/env bash
# Builds the release packages of the commit checked out here twice, in
# fresh clones at two paths, one after the other, with different umasks
# and time zones, and checks that both give the same bytes: the programs,
# and every package each package preset makes (SHA256SUMS lists them).
# The programs are built without their tests, which the package and
# target workflows run.  Uncommitted changes are not part of the commit,
# so not built.  Given a SHA256SUMS (of the packages that were tested),
# each package it lists must match too.  KEEP=1 keeps the clones.
set -euo pipefail
tested=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
targets=$(cmake --list-presets=package | sed -n 's/^ *"\([^"]*\)".*/\1/p')
one=$work/one two=$work/two/a/longer/path

build() {  # folder umask TZ
    git clone -q --no-hardlinks . "$1"
    (cd "$1" && umask "$2" && export TZ="$3" &&
        for target in $targets; do
            cmake --preset "$target" -DBUILD_TESTING=OFF && cmake --build --preset "$target" &&
                cpack --preset "$target" || exit
        done >"$1.log" 2>&1) || { cat "$1.log"; echo "FAIL: the build in $1"; exit 1; }
}
build "$one" 022 UTC
build "$two" 077 Pacific/Kiritimati

status=0
if [ -n "$tested" ] && grep -vxFf "$one/build/packages/SHA256SUMS" "$tested"; then
    echo "FAIL: these tested packages differ from a build of the commit"
    status=1
fi
cd "$one/build"
for built in packages/SHA256SUMS */choicegen */choicegen.exe; do
    if ! cmp "$built" "$two/build/$built"; then
        echo "FAIL: build/$built differs"
        [ "$built" != packages/SHA256SUMS ] || diff "$built" "$two/build/$built" || true
        status=1
    fi
done
# Every package in the folder is listed, and every listed one matches.
cd packages
for package in *.tar.gz *.deb *.zip; do
    grep -q "  $package\$" SHA256SUMS || { echo "FAIL: $package is not in SHA256SUMS"; status=1; }
done
sha256sum --quiet -c SHA256SUMS || status=1
[ "$status" = 0 ] && echo "Built twice, the same bytes:" && cat SHA256SUMS
exit "$status"
