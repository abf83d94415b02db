#!/usr/bin/env bash
# Checks, from the programs' own files, that they are hardened as shipped.
#
# An ELF program (Linux, any CPU) as a distribution builds it: position-
# independent, static (no program interpreter, no shared library), full
# RELRO, a stack that cannot execute, and stack-protector code in its own
# functions; with --return-address-signing (arm64), also that our functions
# sign their return addresses.
#
# A PE program (Windows) as Windows will load it: at a random address with
# 64 bits of entropy (DYNAMIC_BASE, HIGH_ENTROPY_VA), with data that cannot
# execute (NX_COMPAT), with stack-protector code in its own functions, and
# needing no DLL that is not part of Windows.  Control Flow Guard is not
# checked: GCC does not produce it.
#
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

check_elf() {
    local program=$1 name=$2 header dynamic segments by_function needed stack failure_addresses
    [[ -x $program ]] || fail "$name" "not executable"
    header=$(readelf -hW "$program")
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    by_function=$(by_function "$program")

    { grep -Eq 'Type:[[:space:]]+DYN' <<<"$header" && grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic"; } ||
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
}

# DLLs every Windows has: the C runtime, the kernel's interface, and the
# one that holds the random source of the stack protector's canary.
system_dlls='^(KERNEL32|msvcrt|ADVAPI32|ucrtbase|api-ms-win-.*)\.dll$'

check_pe() {
    local program=$1 name=$2 header others
    header=$(llvm-readobj --file-headers "$program")
    grep -q 'IMAGE_DLL_CHARACTERISTICS_DYNAMIC_BASE' <<<"$header" ||
        fail "$name" "no DYNAMIC_BASE: loaded at a fixed address"
    grep -q 'IMAGE_DLL_CHARACTERISTICS_HIGH_ENTROPY_VA' <<<"$header" ||
        fail "$name" "no HIGH_ENTROPY_VA: address randomization within 4 GiB only"
    grep -q 'IMAGE_DLL_CHARACTERISTICS_NX_COMPAT' <<<"$header" ||
        fail "$name" "no NX_COMPAT: data may execute"
    others=$(llvm-readobj --coff-imports "$program" | sed -n 's/^ *Name: //p' | grep -Eiv "$system_dlls" |
        paste -sd ' ' || true)
    [[ -z $others ]] || fail "$name" "needs DLLs that are not part of Windows: $others"
    awk -F'\t' '$1 ~ /^console::/ && /<__stack_chk_fail>/ { found = 1 } END { exit !found }' <<<"$(by_function "$program")" ||
        fail "$name" "no stack-protector code: no function of the console library calls __stack_chk_fail"
}

# Each instruction line of a program prefixed with the name of the function
# it is in; the assembler's local labels (.L...), which RISC-V objects keep,
# are not functions.  A RISC-V call, an auipc and a jalr or jr through the
# same register, gets the address it calls written after it, which the
# disassembler does not work out.
by_function() {
    llvm-objdump -d --no-show-raw-insn -C "$1" |
        awk 'function number(text,    value, digit) {
                 value = 0
                 for (digit = 1; digit <= length(text); digit++)
                     value = value * 16 + index("0123456789abcdef", substr(text, digit, 1)) - 1
                 return value
             }
             /^[0-9a-f]+ <\.L.*>:$/ { next }
             /^[0-9a-f]+ <.*>:$/ { sub(/^[0-9a-f]+ </, ""); sub(/>:$/, ""); function_name = $0; next }
             /^ *[0-9a-f]+:/ {
                 line = $0
                 if ($2 == "auipc") {
                     high = $4 >= 524288 ? $4 - 1048576 : $4
                     base[$3] = number(substr($1, 1, length($1) - 1)) + high * 4096
                 } else if (($2 == "jalr" || $2 == "jr") && match($3, /^-?[0-9]+\(/)) {
                     register = substr($3, RLENGTH + 1, length($3) - RLENGTH - 1)
                     if ((register ",") in base)
                         line = line sprintf(" 0x%x", base[register ","] + substr($3, 1, RLENGTH - 1))
                 }
                 print function_name "\t" line
             }'
}

for program in "$@"; do
    name=$(basename "$program")
    [[ -f $program ]] || { fail "$name" "no such program: $program"; continue; }
    if [[ $(head -c 2 "$program") == MZ ]]; then
        check_pe "$program" "$name"
    else
        check_elf "$program" "$name"
    fi
done

((failures == 0)) && echo "hardened: $*"
exit $((failures > 0))
