#!/usr/bin/env bash
# doc/building.md's table of platforms: each target of cmake/targets.tsv,
# in its order: its name, what it runs on, the Debian packages that
# build it, the emulator that runs its programs here, and whether it is
# released.  Prints it for tools/update_docs.sh, which puts it in the
# page.
# shellcheck disable=SC2016 # the backquotes are Markdown's, not the shell's
set -euo pipefail
rows=$(bash "$(dirname "$0")/../../cmake/targets.sh" target preset processors compiler emulator not_released)
# quoted WORDS: each word in backquotes, joined by ", ".
quoted() {
    local words
    read -ra words <<<"$1"
    printf '`%s`' "${words[0]}"
    [ ${#words[@]} = 1 ] || printf ', `%s`' "${words[@]:1}"
}
echo '| `CHOICEGEN_TARGET` | for | built with (Debian) | emulator | released |'
echo '|---|---|---|---|---|'
while IFS=$'\t' read -r target preset processors compiler emulator why; do
    name="\`$target\`"
    [ "$preset" = cross ] || name="\`$target\` (the preset \`$preset\`)"
    runs=none
    [ "$emulator" = - ] || runs="\`$emulator\`"
    released=yes
    [ "$why" = - ] || released="no ([why](releasing.md#built-not-released))"
    echo "| $name | $processors | $(quoted "$compiler") | $runs | $released |"
done <<<"$rows"
