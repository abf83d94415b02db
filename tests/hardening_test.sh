#!/usr/bin/env bash
# Checks, from the programs' own ELF files, that they are hardened as a
# distribution builds them and linked as they are shipped: position-
# independent, static (no program interpreter, no shared library), full
# RELRO, a stack that cannot execute, and stack-protector code in their own
# functions.  With --return-address-signing (arm64), also that our
# functions sign their return addresses.  Works on a program for any CPU.
# The programs must not be stripped: their own functions are found by name,
# since the C library linked in has its own stack-protector code and would
# hide its absence in ours.
#
#   hardening_test.sh [--return-address-signing] PROGRAM...
set -euo pipefail
return_address_signing=false
if [[ ${1-} == --return-address-signing ]]; then
    return_address_signing=true
    shift
fi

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
    # Each instruction line prefixed with the name of the function it is in.
    by_function=$(llvm-objdump -d --no-show-raw-insn -C "$program" |
        awk '/^[0-9a-f]+ <.*>:$/ { sub(/^[0-9a-f]+ </, ""); sub(/>:$/, ""); function_name = $0; next }
             /^ +[0-9a-f]+:/ { print function_name "\t" $0 }')

    grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" && grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic" ||
        fail "$name" "not a position-independent executable"
    grep -q INTERP <<<"$segments" && fail "$name" "needs a program interpreter"
    needed=$(grep NEEDED <<<"$dynamic" | grep -o '\[[^]]*\]' | paste -sd ' ' || true)
    [[ -n $needed ]] && fail "$name" "needs shared libraries: $needed"
    grep -q GNU_RELRO <<<"$segments" || fail "$name" "no RELRO segment"
    grep -Eq 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$name" "RELRO is partial: symbols are not bound at start"
    stack=$(grep GNU_STACK <<<"$segments" || true)
    [[ -n $stack ]] || fail "$name" "no GNU_STACK header: the stack would be executable"
    grep -q 'RWE' <<<"$stack" && fail "$name" "executable stack"
    # Each CPU loads the canary its own way, but on every one a protected
    # function calls __stack_chk_fail (or musl's local alias of it), named
    # by the disassembler or, where it names no call targets (s390x), by
    # address.
    failure_addresses=$(llvm-nm "$program" | awk '$3 ~ /^__stack_chk_fail(_local)?$/ { sub(/^0+/, "", $1); print $1 }' |
        paste -sd '|' || true)
    awk -F'\t' -v addresses="${failure_addresses:-none}" '
        $1 ~ /^console::/ && ($0 ~ /<__stack_chk_fail(_local)?>/ || $0 ~ ("[[:space:]]0x(" addresses ")([^0-9a-f]|$)")) { found = 1 }
        END { exit !found }' <<<"$by_function" ||
        fail "$name" "no stack-protector code: no function of the console library calls __stack_chk_fail"
    if $return_address_signing; then
        # paciasp is encoded as a hint, and shown as one (hint #25) by a
        # disassembler that assumes a CPU without pointer authentication.
        awk -F'\t' '$1 ~ /^console::/ && /[[:space:]](paciasp|hint[[:space:]]+#25)$/ { found = 1 } END { exit !found }' \
            <<<"$by_function" ||
            fail "$name" "no return-address signing: no function of the console library signs with paciasp"
    fi
done

((failures == 0)) && echo "hardened: $*"
exit $((failures > 0))
