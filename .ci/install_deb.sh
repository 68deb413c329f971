#!/usr/bin/env bash
# Installs the Debian package that the package workflow made, runs the
# installed program as a user would, and removes the package again:
# nothing of it may be left.  Needs root and man-db (CI runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*"; exit 1; }
packages=(build/packages/choicegen_*_"$(dpkg --print-architecture)".deb)
{ [ ${#packages[@]} = 1 ] && [ -f "${packages[0]}" ]; } ||
    fail "not one package for this machine in build/packages: ${packages[*]}"
package=${packages[0]}
! dpkg -s choicegen >/dev/null 2>&1 || fail "choicegen is installed already"

# A slim image's dpkg may be told to leave out manual pages and
# documentation; this package's own are part of what is tested.
dpkg --path-include='/usr/share/man/man1/choicegen.1.gz' --path-include='/usr/share/doc/choicegen/*' -i "$package"
# Should a check fail, the package goes again all the same.
trap 'dpkg -r choicegen >/dev/null 2>&1 || true' EXIT
files=$(dpkg -L choicegen)

[ "$(command -v choicegen)" = /usr/bin/choicegen ] || fail "choicegen is not /usr/bin/choicegen"
# The example is the overview's list, whose script is a golden file.
list=/usr/share/doc/choicegen/examples/balls.txt
cmp -s "$list" tests/e2e/golden/overview.list || fail "$list is not tests/e2e/golden/overview.list"
script=$(cd / && choicegen "$list")
expected="%% with command line: choicegen $list
$(cat tests/e2e/golden/overview.out)"
[[ $script == "%% Generated "* ]] || fail "no date line: $script"
[ "$(tail -n +2 <<<"$script")" = "$expected" ] || fail "the installed program wrote: $script"
[ "$(man -w choicegen)" = /usr/share/man/man1/choicegen.1.gz ] || fail "man -w choicegen: $(man -w choicegen 2>&1)"
[ -s /usr/share/doc/choicegen/copyright ] || fail "no copyright file"

trap - EXIT
dpkg -r choicegen
left=""
while read -r path; do
    # A folder another package owns stays.
    if [ -e "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1; then left+=" $path"; fi
done <<<"$files"
[ -z "$left" ] || fail "left after dpkg -r:$left"
if dpkg -s choicegen >/dev/null 2>&1; then fail "dpkg still knows choicegen: $(dpkg -s choicegen | grep Status)"; fi
echo "installed, ran, removed: $package"
