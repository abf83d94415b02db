#!/usr/bin/env bash
# Checks, from the programs' own ELF files, that they are hardened as a
# distribution builds them: position-independent, full RELRO, a stack that
# cannot execute, and stack-protector code in their own functions.  With
# --static, also that they need no program interpreter and no shared library;
# with --branch-tracking, that their entry points are marked for x86
# indirect-branch tracking.  The programs must not be stripped: their own
# functions are found by name, since the C library linked in has its own
# stack-protector code and would hide its absence in ours.
#
#   hardening_test.sh [--static] [--branch-tracking] PROGRAM...
set -euo pipefail
static=false
branch_tracking=false
while [[ ${1-} == --* ]]; do
    case $1 in
    --static) static=true ;;
    --branch-tracking) branch_tracking=true ;;
    *) echo "hardening_test: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

failures=0
fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

for program in "$@"; do
    name=$(basename "$program")
    [[ -x $program ]] || { fail "$name" "no such program: $program"; continue; }
    header=$(readelf -hW "$program")
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    code=$(objdump -d --no-show-raw-insn -C "$program")
    # Each instruction line prefixed with the name of the function it is in.
    by_function=$(awk '/^[0-9a-f]+ <.*>:$/ { sub(/^[0-9a-f]+ </, ""); sub(/>:$/, ""); function_name = $0; next }
                       /^ +[0-9a-f]+:/ { print function_name "\t" $0 }' <<<"$code")

    grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" && grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic" ||
        fail "$name" "not a position-independent executable"
    if $static; then
        grep -q INTERP <<<"$segments" && fail "$name" "needs a program interpreter"
        needed=$(grep NEEDED <<<"$dynamic" | grep -o '\[[^]]*\]' | paste -sd ' ' || true)
        [[ -n $needed ]] && fail "$name" "needs shared libraries: $needed"
    fi
    grep -q GNU_RELRO <<<"$segments" || fail "$name" "no RELRO segment"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name" "RELRO is partial: symbols are not bound at start"
    stack=$(grep GNU_STACK <<<"$segments" || true)
    [[ -n $stack ]] || fail "$name" "no GNU_STACK header: the stack would be executable"
    grep -q 'RWE' <<<"$stack" && fail "$name" "executable stack"
    if grep -q 'X86-64' <<<"$header"; then
        # The canary lives at %fs:0x28 on x86-64, in glibc and musl alike.
        awk -F'\t' '$1 ~ /^console::/ && /%fs:0x28/ { found = 1 } END { exit !found }' <<<"$by_function" ||
        fail "$name" "no stack-protector code: no function of the console library reads the canary"
    else
        echo "$name: stack-protector code not checked on $(grep Machine: <<<"$header" | tr -s ' ')" >&2
    fi
    if $branch_tracking; then
        first=$(awk -F'\t' '$1 == "main" { print; exit }' <<<"$by_function")
        [[ $first == *endbr64* ]] || fail "$name" "no indirect-branch tracking: main does not begin with endbr64"
    fi
done

((failures == 0)) && echo "hardened: $*"
exit $((failures > 0))
