#!/usr/bin/env bash
# Cross-builds the Windows program, runs its tests under Wine in a prefix
# of the project's own, and makes the .zip.  Run the test workflow first:
# the Windows program is compared with the Linux one it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all WINEPREFIX=$PWD/build/wine
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
# Make the prefix, and keep one server up for the whole run: a test that
# starts the first server can hang holding CTest's pipe.
mkdir -p build
"$wine" cmd /c exit >/dev/null 2>&1 || true
wineserver -p
"$wine" cmd /c exit >/dev/null 2>&1 || true
trap 'wineserver -k || true' EXIT
cmake --workflow --preset windows
