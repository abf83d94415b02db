#!/usr/bin/env bash
# Checks what the programs carry besides our code against what is said of
# it.  From the programs' own symbols: every function in them is defined by
# our own objects or by a file the build's bill of materials names, so that
# nothing the link put in is missing from the bill.  Then every source
# package the bill names must have its paragraphs in the shipped copyright
# file or NOTICES.txt, with notices its Debian copyright file states, and,
# for a Debian package, stand in its Static-Built-Using field with its
# version.
#
#   embedded_check.sh --bom=BILL_OF_MATERIALS [--sysroot=DIR] --notices=FILE [--static-built-using=FIELD] \
#       PROGRAM... -- OWN_OBJECT_OR_ARCHIVE...
#
# --sysroot names the sysroot of Debian packages the build unpacked rather
# than found installed (cmake/debian-sysroot.cmake).
#
# The programs must be the unstripped ones the packages' are stripped from.
set -euo pipefail
static_built_using=
sysroot=
declare bom notices  # the options without a default (options.sh)
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"
take_options bom sysroot notices static-built-using -- "$@"
set -- "${operands[@]}"
programs=()
while (($# > 0)) && [[ $1 != -- ]]; do
    programs+=("$1")
    shift
done
(($# > 0)) && shift
own=("$@")
bom_py=$(dirname "$0")/../packaging/bom.py

failures=0
fail() {
    echo "embedded: $1" >&2
    failures=$((failures + 1))
}

# Names the linker makes up itself: bounds of the sections it gathers, and
# WebAssembly's wrapper of a command's entry point and the function that
# runs its constructors (which wasm-ld 19 names); and the assembler's own
# local labels (.L...), which RISC-V objects keep for the linker.
made_by_the_linker='^(__(preinit|init|fini)_array_(start|end)|_{2,3}(CTOR|DTOR)_LIST__|.*\.command_export|__wasm_call_ctors|\.L.*)$'
# shellcheck disable=SC2317 # called through $functions_of; shellcheck 0.9 misses that in a script ending in exit
defined_functions() { llvm-nm --defined-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TtWw]$/ { print $3 }'; }
# A WebAssembly module keeps no symbol table, only the names of its
# functions, demangled, which the disassembler heads each function with
# (besides its own heading of the code section, and the name it gives a
# missing weak function).
# shellcheck disable=SC2317 # called through $functions_of; shellcheck 0.9 misses that in a script ending in exit
module_functions() {
    llvm-objdump -d "$1" | sed -n 's/^[0-9a-f]\+ <\(.*\)>:$/\1/p' | grep -Ev '^(CODE|undefined_weak:.*)$'
}

mapfile -t listed < <(python3 "$bom_py" linked ${sysroot:+"--sysroot=$sysroot"} "$bom")
((${#listed[@]} > 0)) || fail "$bom names nothing linked in, yet a static program carries a C library"
# The names of what our code and the listed files define, as the programs
# name their functions: demangled in a WebAssembly module.
functions_of=defined_functions demangle=()
if [[ ${programs[0]} == *.wasm ]]; then
    functions_of=module_functions demangle=(--demangle)
fi
known=$(llvm-nm --defined-only "${demangle[@]}" "${own[@]}" "${listed[@]}" 2>/dev/null |
    sed -nE 's/^[0-9a-f]* +[A-Za-z] (.*)$/\1/p' | sort -u)
for program in "${programs[@]}"; do
    unknown=$("$functions_of" "$program" | grep -Ev "$made_by_the_linker" | sort -u | comm -23 - <(echo "$known") |
        paste -sd ' ' || true)
    [[ -z $unknown ]] ||
        fail "$(basename "$program") holds functions that neither our code nor anything listed defines: $unknown"
done

while IFS=$'\t' read -r source version package copyright; do
    # Its paragraphs, under its name, with a notice its Debian copyright file states.
    grep -q "^Files: $source/" "$notices" || fail "$(basename "$notices") has no paragraph for $source ($package)"
    stated=$(grep -E '^(Copyright:[[:space:]]*[^[:space:]]|[[:space:]]*Copyright )' "$copyright" | sed -E 's/^[[:space:]]+//')
    grep -Fq -- "$stated" "$notices" || fail "$(basename "$notices") holds none of the notices of $source ($package)"
    if [[ -n $static_built_using ]]; then
        [[ ", $static_built_using," == *", $source (= $version),"* ]] ||
            fail "Static-Built-Using ($static_built_using) does not name $source (= $version)"
    fi
done < <(python3 "$bom_py" sources ${sysroot:+"--sysroot=$sysroot"} "$bom")

((failures == 0)) && echo "embedded: $(python3 "$bom_py" sources ${sysroot:+"--sysroot=$sysroot"} "$bom" | cut -f1,2 | tr '\t' ' ' | paste -sd ',' | sed 's/,/, /g')"
exit $((failures > 0))
