#!/usr/bin/env bash
# doc/releasing.md's table of the targets built, not released: each
# target of cmake/targets.tsv whose row says why it is not released, and
# why.  Prints it for tools/update_docs.sh, which puts it in the page.
# shellcheck disable=SC2016 # the backquotes are Markdown's, not the shell's
set -euo pipefail
rows=$(bash "$(dirname "$0")/../../cmake/targets.sh" 'not_released!=-' target not_released)
echo '| target | why it is not released |'
echo '|---|---|'
[ -z "$rows" ] || while IFS=$'\t' read -r target why; do
    echo "| \`$target\` | $why |"
done <<<"$rows"
