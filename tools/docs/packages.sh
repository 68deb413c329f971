#!/usr/bin/env bash
# The README's table of packages, "Which package": a row for each Linux
# target cmake/targets.tsv releases, in its order: what it runs on, its
# .deb's architecture (none where Debian has none) and the machine's name
# in its .tar.gz, with what `uname -m` says there where that differs.
# Prints it for tools/update_docs.sh, which puts it in the README.
# shellcheck disable=SC2016 # the backquotes are Markdown's, not the shell's
set -euo pipefail
rows=$(bash "$(dirname "$0")/../../cmake/targets.sh" 'target=linux-*' not_released=- processors debian archive uname_m)
echo '| processor | `.deb` (`dpkg --print-architecture`) | `.tar.gz` and `.zip` (`uname -m`) |'
echo '|---|---|---|'
while IFS=$'\t' read -r processors debian archive uname_m; do
    deb='none'
    [ "$debian" = - ] || deb="\`$debian\`"
    says=
    if [ "$uname_m" != - ]; then
        read -ra names <<<"$uname_m"
        says=" (\`uname -m\` says \`${names[0]}\`"
        for name in "${names[@]:1}"; do says+=" or \`$name\`"; done
        says+=")"
    fi
    echo "| $processors | $deb | \`$archive\`$says |"
done <<<"$rows"
