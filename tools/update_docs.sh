#!/usr/bin/env bash
# The documents' generated blocks: in every tracked Markdown file, each
#     <!-- begin: bash tools/docs/NAME.sh -->
#     ...what that command prints...
#     <!-- end -->
# holds what its command prints, run from the repository's root, so that
# a table a check reads as data is shown from that data, never typed.
# Usage: update_docs.sh          rewrite every block that differs
#        update_docs.sh --check  rewrite nothing; print a diff of each
#                                block that differs, and fail if any does
# A block that can't be made (a command that fails or prints nothing, a
# begin without its end, a command of another form) fails either way.
set -euo pipefail
case ${1-} in
'') check=false ;;
--check) check=true ;;
*) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
cd "$root"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A printer of tools/docs/, with plain words as arguments if it takes any.
command_form='^bash tools/docs/[A-Za-z0-9_-]+\.sh( [A-Za-z0-9_.,:=/-]+)*$'
begin='^<!-- begin: (.*) -->$'
end='<!-- end -->'
errors=0 stale=0
error() { echo "$1: $2" >&2; errors=$((errors + 1)); }

# render FILE >NEW: FILE with each block's lines replaced by what its
# command prints now.
render() {
    local file=$1 number=0 line in_block=false opened=0 command words
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        if [[ $line =~ $begin ]]; then
            $in_block && error "$file:$opened" "a block without its end ($end) before the next begin"
            printf '%s\n' "$line"
            in_block=true opened=$number command=${BASH_REMATCH[1]}
            if ! [[ $command =~ $command_form ]]; then
                error "$file:$number" "a block's command is bash tools/docs/NAME.sh, not: $command"
                continue
            fi
            read -ra words <<<"$command"
            if ! "${words[@]}" >"$work/output"; then
                error "$file:$number" "$command failed"
            elif [ ! -s "$work/output" ]; then
                error "$file:$number" "$command printed nothing"
            fi
            cat "$work/output"
            # Output without its last newline still ends before the end line.
            [ ! -s "$work/output" ] || [ -z "$(tail -c 1 "$work/output")" ] || echo
        elif [ "$line" = "$end" ]; then
            $in_block || error "$file:$number" "$end without a begin"
            printf '%s\n' "$line"
            in_block=false
        elif ! $in_block; then
            printf '%s\n' "$line"
        fi
    done <"$file"
    if $in_block; then error "$file:$opened" "a block without its end ($end)"; fi
}

blocks=0
while IFS= read -r -d '' file; do
    grep -Eq -e "$begin" -e "^$end\$" "$file" || continue
    blocks=$((blocks + $(grep -Ec "$begin" "$file" || true)))
    before=$errors
    render "$file" >"$work/new"
    [ "$errors" = "$before" ] || continue  # a file is written whole or not at all
    cmp -s "$file" "$work/new" && continue
    stale=$((stale + 1))
    if $check; then
        diff -u --label "$file" --label "$file, as its blocks' commands print it" "$file" "$work/new" || true
    else
        cat "$work/new" >"$file"
        echo "updated $file"
    fi
done < <(git ls-files -z -- '*.md')

if [ "$errors" != 0 ]; then
    echo "$errors fault(s) in the blocks: nothing written for their files" >&2
    exit 1
fi
if $check && [ "$stale" != 0 ]; then
    echo "$stale file(s) differ from what their blocks' commands print: run bash tools/update_docs.sh" >&2
    exit 1
fi
echo "$blocks block(s), every one as its command prints it"
