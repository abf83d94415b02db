#!/usr/bin/env bash
# A shipping build takes its flags from its preset alone: configured with a
# CXXFLAGS or LDFLAGS in the environment, it stops and names the variable;
# configured without, the same preset goes on, so that the stop is the
# flags' doing.
#
#   environment_flags_test.sh SOURCE_DIR PRESET
set -euo pipefail
source_dir=$1 preset=$2
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
configure() { env -u CXXFLAGS -u LDFLAGS "$@" cmake -S "$source_dir" -B "$scratch/build" --preset "$preset" --fresh >"$scratch/log" 2>&1; }
for variable in CXXFLAGS=-O0 LDFLAGS=-Wl,--build-id=sha1; do
    if configure "$variable"; then
        fail "with ${variable%%=*}=${variable#*=} in the environment, the $preset build was configured"
    # CMake wraps its message: read as one line.
    elif ! tr -s ' \n' '  ' <"$scratch/log" | grep -qF "The environment's ${variable%%=*} (${variable#*=}) would build programs that differ"; then
        fail "with ${variable%%=*} in the environment, the $preset build stops, but not for it:"$'\n'"$(tail -n 20 "$scratch/log")"
    fi
done
configure || fail "without CXXFLAGS and LDFLAGS, the $preset build is not configured either:"$'\n'"$(tail -n 20 "$scratch/log")"
((failures == 0)) && echo "environment flags ok: $preset refuses CXXFLAGS and LDFLAGS from the environment"
exit $((failures > 0))
