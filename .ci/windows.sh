#!/usr/bin/env bash
# Cross-builds the 64-bit and the 32-bit Windows program, runs their tests
# under Wine in a prefix of the project's own, and makes the .zips.  Each
# program is compared with the machine's own, which its build makes.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEDEBUG=-all WINEPREFIX=$PWD/build/wine
wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver64
# One server for the whole run, started before anything else uses the
# prefix (a test that starts the first server can hang holding CTest's
# pipe); then a warm-up command that makes the prefix.
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true
"$wineserver" -p
trap '"$wineserver" -k || true' EXIT
"$wine" cmd /c exit >/dev/null 2>&1 || true
CHOICEGEN_TARGET=windows-x86_64 cmake --workflow --preset cross
CHOICEGEN_TARGET=windows-i686 cmake --workflow --preset cross
