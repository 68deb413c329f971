#!/usr/bin/env bash
# Builds the release packages of the commit checked out here again in a
# fresh clone elsewhere, later, with another umask and time zone (and as
# another user, when run by root), and checks that it gives the same
# bytes: the programs, every package of every target (SHA256SUMS lists
# them), and the record of the tools that made them.  The programs are
# built without their tests, which the package and target workflows run.
# Usage: reproducible.sh [BUILD]
#   BUILD: the build folder of those workflows (CI's), whose packages were
#   tested; without it, the commit is built in two clones.
# Uncommitted changes are not part of the commit, so not built.
# KEEP=1 keeps the clones.
set -euo pipefail
first=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
# Every target of cmake/targets.tsv but those built, not released: the
# machine's own program by its preset (package), the others by name.
rows=$(bash cmake/targets.sh not_released=- preset target)
targets=$(awk -F '\t' '{ printf "%s ", $1 == "package" ? "package" : $2 }' <<<"$rows")

# Run by root (as in CI), the build again is nobody's.
as=()
if [ "$(id -u)" = 0 ]; then
    as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$work"
fi

build() {  # folder umask TZ [setpriv...]
    local folder=$1 mask=$2 zone=$3
    shift 3
    git clone -q --no-hardlinks . "$folder"
    [ $# = 0 ] || chown -R nobody:nogroup "$folder"
    # shellcheck disable=SC2016 # $TARGETS and $target are the inner shell's
    (cd "$folder" && umask "$mask" && TZ=$zone HOME=$folder TARGETS=$targets "$@" bash -c '
        bash cmake/make-sysroot.sh || exit
        for target in $TARGETS; do
            preset=cross
            [ "$target" != package ] || preset=package
            export CHOICEGEN_TARGET=$target
            cmake --preset $preset -DBUILD_TESTING=OFF && cmake --build --preset $preset &&
                cpack --preset $preset || exit
        done') >"$folder.log" 2>&1 || { cat "$folder.log"; echo "FAIL: the build in $folder"; exit 1; }
}
if [ -z "$first" ]; then
    build "$work/one" 022 UTC
    first=$work/one/build
fi
again=$work/again/at/a/longer/path
build "$again" 077 Pacific/Kiritimati "${as[@]}"

status=0
cd "$again/build"
for built in packages/SHA256SUMS packages/build-tools.txt */choicegen */choicegen.exe */choicegen.wasm; do
    if ! cmp "$first/$built" "$built"; then
        echo "FAIL: build/$built differs"
        [[ $built != packages/* ]] || diff "$first/$built" "$built" || true
        status=1
    fi
done
# The folder holds what is published alone; every package in it is
# listed, and every listed one matches.
cd packages
shopt -s dotglob nullglob
for entry in *; do
    case $entry in
    *.tar.gz | *.deb | *.zip | *.wasm | SHA256SUMS | build-tools.txt) ;;
    *) echo "FAIL: build/packages/$entry is not a package, SHA256SUMS or build-tools.txt"; status=1 ;;
    esac
done
shopt -u dotglob nullglob
for package in *.tar.gz *.deb *.zip *.wasm; do
    grep -q "  $package\$" SHA256SUMS || { echo "FAIL: $package is not in SHA256SUMS"; status=1; }
done
sha256sum --quiet -c SHA256SUMS || status=1
[ "$status" = 0 ] && echo "Built again, the same bytes:" && cat SHA256SUMS
exit "$status"
