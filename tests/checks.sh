# shellcheck shell=bash
# Sourced by the test scripts that check many things and report every
# failure before they end: a scratch folder, removed on exit, and fail,
# which reports one failure on standard error and counts it in $failures.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}
# What PROGRAM (stripsum or stripsum-2) must print for the width WIDTH,
# worked out by the tests' reference rather than typed into each test.
area_of() {
    "$(dirname "${BASH_SOURCE[0]}")/reference_area.py" "$1" "$2"
}
