#!/usr/bin/env bash
# Checks, from the Windows programs' own PE files, that Windows will load
# them hardened: at a random address with 64 bits of entropy (DYNAMIC_BASE,
# HIGH_ENTROPY_VA), with data that cannot execute (NX_COMPAT), with
# stack-protector code in their own functions, and needing no DLL that is
# not part of Windows.  Control Flow Guard is not checked: GCC does not
# produce it.  The programs must not be stripped: their own functions are
# found by name.
#
#   hardening_pe_test.sh PROGRAM...
set -euo pipefail

# DLLs every Windows has: the C runtime, the kernel's interface, and the
# one that holds the random source of the stack protector's canary.
system_dlls='^(KERNEL32|msvcrt|ADVAPI32|ucrtbase|api-ms-win-.*)\.dll$'

failures=0
fail() {
    echo "$1: $2" >&2
    failures=$((failures + 1))
}

for program in "$@"; do
    name=$(basename "$program")
    [[ -f $program ]] || { fail "$name" "no such program: $program"; continue; }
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
    llvm-objdump -d --no-show-raw-insn -C "$program" |
        awk '/^[0-9a-f]+ <.*>:$/ { in_console = /^[0-9a-f]+ <console::/; next }
             in_console && /<__stack_chk_fail>/ { found = 1 } END { exit !found }' ||
        fail "$name" "no stack-protector code: no function of the console library calls __stack_chk_fail"
done

((failures == 0)) && echo "hardened: $*"
exit $((failures > 0))
