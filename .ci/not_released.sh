#!/usr/bin/env bash
# Whether doc/releasing.md lists TARGET among those built but not
# released (its programs can't be run here): prints the reason it gives
# and exits 0 if it does, 1 if not.
# Usage: not_released.sh TARGET
set -euo pipefail
target=$1
doc=$(dirname "$0")/../doc/releasing.md
sed -n '/^## Built, not released/,/^## /p' "$doc" |
    sed -n "s/^| \`$target\` | \(.*\) |\$/\1/p" | grep .
