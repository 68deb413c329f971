#!/usr/bin/env bash
# What a build tree gave cpack: for each NAME, the value of CPACK_NAME
# that BUILD/CPackConfig.cmake sets, one line each (empty where it sets
# none).  The one reader of that file for CI's scripts.
# Usage: cpack_settings.sh BUILD NAME...
set -euo pipefail
config=$1/CPackConfig.cmake
shift
[ -f "$config" ] || { echo "no $config: configure that build first" >&2; exit 1; }
for name in "$@"; do
    sed -n "s/^set(CPACK_$name \"\(.*\)\")\$/\1/p" "$config" | tail -n 1 | grep . || echo
done
