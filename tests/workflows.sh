#!/usr/bin/env bash
# Runs the test workflows one after another, each to its end whatever the
# ones before it did, then says how each ended; exits 1 if any failed.
#
#   tests/workflows.sh            every workflow, in the order below
#   tests/workflows.sh NAME...    those named
#   tests/workflows.sh --list     names every workflow, one a line
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
every=(targets dist sanitize dev fuzz lint)
if [[ ${1-} == --list ]]; then
    printf '%s\n' "${every[@]}"
    exit 0
fi
(($# > 0)) || set -- "${every[@]}"

passed=() failed=()
for workflow in "$@"; do
    started=$SECONDS
    if cmake --workflow --preset "$workflow"; then
        passed+=("$workflow")
        ended=passed
    else
        failed+=("$workflow")
        ended=failed
    fi
    echo "workflows: $workflow $ended in $((SECONDS - started)) s"
done
echo "workflows: passed: ${passed[*]:-none}; failed: ${failed[*]:-none}; $SECONDS s in all"
echo "${#passed[@]} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
