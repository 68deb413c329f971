#!/usr/bin/env bash
# The README's commands for building from source, from
# doc/build-commands.txt, as a Markdown code block: the commands CI's
# distribution build runs as they are.
set -euo pipefail
commands=$(dirname "$0")/../../doc/build-commands.txt
if grep -qvE '^[^ ].*[^ ]$|^[^ ]$' "$commands" || [ ! -s "$commands" ]; then
    echo "$commands: one command a line, neither blank nor starting or ending with a space" >&2
    exit 1
fi
sed 's/^/    /' "$commands"
