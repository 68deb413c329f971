#!/usr/bin/env bash
# A skipped test is a failure unless .ci/expected_skips.txt lists it, for
# that test preset, with its reason, or it is a test of a target that
# cmake/targets.tsv says is not released, skipped for the reason its row
# gives (every test of such a target that starts its program is).  Reads
# the JUnit files that the test presets write to their build trees
# (PRESET-tests.xml; the cross preset's are named by the target,
# TARGET-tests.xml), and prints for each the skips expected and those
# seen, with the reason each test gave.  A test given as a pattern (`*`,
# `cli.*`) is every test it matches: a target whose programs can't run
# here skips every test that starts one.  A line of expected_skips.txt
# for a preset that is neither a test preset nor a target fails.
# Usage: check_skips.sh BUILD_DIR/PRESET-tests.xml...
set -u
here=$(cd "$(dirname "$0")" && pwd)
[ $# != 0 ] || { echo "no test results to check"; exit 1; }

# expected TEST LISTED...: 0 when TEST is one of the LISTED tests or
# matches one of their patterns.
expected() {
    local test=$1 listed
    shift
    for listed in "$@"; do
        # shellcheck disable=SC2053 # unquoted: a pattern
        [[ $test == $listed ]] && return 0
    done
    return 1
}

# skip_reasons JUNIT_FILE: "TEST<tab>REASON" for each test skipped, the
# reason as the test printed it: a line "SKIPPED: why" (the project's
# scripts and the tests of a target that can't run here), or the line
# after GoogleTest's "file:line: Skipped".  ctest shows a skip as
# "***Skipped" alone; its output is in the JUnit file.
skip_reasons() {
    awk '
        function unescape(s) {
            gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s); gsub(/&apos;/, "\047", s)
            gsub(/&amp;/, "\\&", s)
            return s
        }
        function report() { if (skipped) print name "\t" (why != "" ? why : "(it printed no reason)") }
        /<testcase name="/ {
            report()
            name = $0; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
            skipped = $0 !~ /status="(run|fail)"/; why = ""; after = 0
        }
        { line = $0; sub(/.*<system-out>/, "", line) }
        after { why = unescape(line); after = 0 }
        why == "" && line ~ /^SKIPPED: / { why = unescape(substr(line, 10)) }
        why == "" && line ~ /: Skipped$/ { after = 1 }
        END { report() }' "$1"
}

# The targets, and why each is not released (- for released).
not_released=$(bash "$here/../cmake/targets.sh" target not_released)
declare -A unreleased=()
while IFS=$'\t' read -r target why; do
    [ "$why" = - ] || unreleased[$target]=$why
done <<<"$not_released"
# The lists' presets: a test preset of CMakePresets.json, or a target.
presets=$(cd "$here/.." && cmake --list-presets=test | sed -n 's/^ *"\([^"]*\)".*/\1/p')
[ -n "$presets" ] || { echo "no test presets in CMakePresets.json"; exit 1; }
listed=0
while read -r list_preset _; do
    if ! grep -qxF "$list_preset" <<<"$presets"$'\n'"$(cut -f1 <<<"$not_released")"; then
        echo "$here/expected_skips.txt: $list_preset is neither a test preset nor a target of cmake/targets.tsv"
        listed=1
    fi
done < <(grep -v '^#' "$here/expected_skips.txt")

# check JUNIT_FILE: 0 when every skip in it is expected.
check() {
    local junit=$1 preset list_preset test why status
    preset=$(basename "$junit" -tests.xml)
    [ -s "$junit" ] || { echo "no test results in $junit"; return 1; }
    declare -A reason=()
    while read -r list_preset test why; do
        [ "$list_preset" = "$preset" ] && reason[$test]=$why
    done < <(grep -v '^#' "$here/expected_skips.txt")
    # A target not released: every test, for its row's reason.
    local table_reason=${unreleased[$preset]:-}
    [ -z "$table_reason" ] || reason['*']="not released: $table_reason"
    echo "$junit: skips expected in $preset: ${#reason[@]}"
    for test in "${!reason[@]}"; do echo "    $test: ${reason[$test]}"; done

    # One <testcase name="..." classname="..." time="..." status="..."> a
    # test: every one must be read, or a changed format would pass for no
    # skips.
    local total cases read_cases failed=0
    total=$(grep -oE '<testsuite name="[^"]*"[[:space:]]+tests="[0-9]+"' <(tr '\n\t' '  ' <"$junit") | grep -oE '[0-9]+"$' | tr -d '"')
    cases=$(grep -cE '<testcase ' "$junit")
    read_cases=$(grep -oE '<testcase name="[^"]*" [^>]*status="[a-z]+"' "$junit")
    if [ -z "$total" ] || [ "$total" = 0 ] || [ "$cases" != "$total" ] || [ "$(grep -c . <<<"$read_cases")" != "$total" ]; then
        echo "can't read $junit: ${total:-no} tests, $cases test cases"
        return 1
    fi
    echo "    $total tests"
    declare -A said=()
    while IFS=$'\t' read -r test why; do said[$test]=$why; done < <(skip_reasons "$junit")
    while read -r test status; do
        case $status in
        run | fail) ;;
        *)
            if [ -n "$table_reason" ] && [ "${said[$test]}" != "$table_reason" ]; then
                echo "    SKIPPED FOR ANOTHER REASON THAN ITS ROW'S ($status): $test: ${said[$test]}"
                failed=1
            elif expected "$test" "${!reason[@]}"; then
                echo "    skipped as expected: $test: ${said[$test]}"
            else
                echo "    UNEXPECTED SKIP ($status): $test: ${said[$test]}"
                failed=1
            fi ;;
        esac
    done < <(sed -E 's/^<testcase name="([^"]*)" .*status="([a-z]+)"$/\1 \2/' <<<"$read_cases")
    return $failed
}

failed=$listed
for junit in "$@"; do check "$junit" || failed=1; done
exit $failed
