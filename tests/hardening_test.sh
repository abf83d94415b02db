#!/usr/bin/env bash
# Installs the programs from a build tree into a scratch prefix and checks,
# from their ELF headers, that they are hardened as a distribution builds
# them: position-independent, full RELRO, a stack that cannot execute, and
# stack-protector code.
#
#   hardening_test.sh BUILD_DIR PROGRAM...
set -euo pipefail
build=$1
shift
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

for name in "$@"; do
    program=$prefix/bin/$name
    [[ -x $program ]] || { fail "$name" "not installed in bin"; continue; }
    header=$(readelf -hW "$program")
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    symbols=$(readelf -sW "$program")

    grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" && grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic" ||
        fail "$name" "not a position-independent executable"
    grep -q GNU_RELRO <<<"$segments" || fail "$name" "no RELRO segment"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name" "RELRO is partial: symbols are not bound at start"
    stack=$(grep GNU_STACK <<<"$segments" || true)
    [[ -n $stack ]] || fail "$name" "no GNU_STACK header: the stack would be executable"
    grep -q 'RWE' <<<"$stack" && fail "$name" "executable stack"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$name" "no stack-protector code"
done

((failures == 0)) && echo "hardened: $*"
exit $((failures > 0))
