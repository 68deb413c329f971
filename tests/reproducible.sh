#!/usr/bin/env bash
# Builds the release packages of the commit checked out here twice, in
# fresh clones at two paths, one after the other, with different umasks
# and time zones, and checks that both give the same bytes: the programs,
# the .tar.gz, the .deb and the .zip (SHA256SUMS lists each package).
# The programs are built without their tests, which the package workflow
# and tests/windows.sh run.  Uncommitted changes are not part of the commit, so not built.
# Given a SHA256SUMS (of the packages that were tested), it must match too.
# KEEP=1 keeps the clones for a look.
set -euo pipefail
tested=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

build() {  # folder umask TZ
    git clone -q --no-hardlinks . "$1"
    (cd "$1" && umask "$2" && export TZ="$3" &&
        for target in release windows; do
            cmake --preset $target -DBUILD_TESTING=OFF && cmake --build --preset $target &&
                cpack --preset $target || exit
        done >"$1.log" 2>&1) || { cat "$1.log"; echo "FAIL: the build in $1"; exit 1; }
}
build "$work/one" 022 UTC
build "$work/two/a/longer/path" 077 Pacific/Kiritimati

status=0
if [ -n "$tested" ] && ! cmp "$tested" "$work/one/build/packages/SHA256SUMS"; then
    echo "FAIL: the tested packages differ from a build of the commit"
    diff "$tested" "$work/one/build/packages/SHA256SUMS" || true
    status=1
fi
for built in packages/SHA256SUMS release/choicegen windows/choicegen.exe; do
    if ! cmp "$work/one/build/$built" "$work/two/a/longer/path/build/$built"; then
        echo "FAIL: build/$built differs"
        [ "$built" != packages/SHA256SUMS ] || diff "$work"/{one,two/a/longer/path}/build/$built || true
        status=1
    fi
done
# Every package in the folder is listed, and every listed one matches.
cd "$work/one/build/packages"
for package in *.tar.gz *.deb *.zip; do
    grep -q "  $package\$" SHA256SUMS || { echo "FAIL: $package is not in SHA256SUMS"; status=1; }
done
sha256sum --quiet -c SHA256SUMS || status=1
[ "$status" = 0 ] && cat SHA256SUMS
exit "$status"
