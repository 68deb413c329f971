#!/usr/bin/env bash
# A skipped test is a failure unless .ci/expected_skips.txt lists it, for
# that test preset, with its reason.  Reads the JUnit files that the test
# presets write to their build trees (PRESET-tests.xml; the cross preset's
# are named by the target, TARGET-tests.xml), and prints for each the
# skips expected and those seen.  A test given as a pattern (`*`, `cli.*`)
# is every test it matches: a target whose programs can't run here skips
# every test that starts one.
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

# check JUNIT_FILE: 0 when every skip in it is expected.
check() {
    local junit=$1 preset list_preset test why status
    preset=$(basename "$junit" -tests.xml)
    [ -s "$junit" ] || { echo "no test results in $junit"; return 1; }
    declare -A reason=()
    while read -r list_preset test why; do
        [ "$list_preset" = "$preset" ] && reason[$test]=$why
    done < <(grep -v '^#' "$here/expected_skips.txt")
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
    while read -r test status; do
        case $status in
        run | fail) ;;
        *)
            if expected "$test" "${!reason[@]}"; then
                echo "    skipped as expected: $test"
            else
                echo "    UNEXPECTED SKIP ($status): $test"
                failed=1
            fi ;;
        esac
    done < <(sed -E 's/^<testcase name="([^"]*)" .*status="([a-z]+)"$/\1 \2/' <<<"$read_cases")
    return $failed
}

failed=0
for junit in "$@"; do check "$junit" || failed=1; done
exit $failed
