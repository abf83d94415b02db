#!/usr/bin/env bash
# Builds the Windows ZIP from a build tree, then checks what it holds: both
# programs, each at most 64 KiB and printing the right area for 7 when run
# through the emulator, the licence, the notices of what is linked into
# them (embedded_check.sh, against the programs' own symbols), and the
# manual page as HTML naming the version.
#
#   zip_test.sh BUILD_DIR VERSION LICENSE EMBEDDED_LIST EMULATOR... -- OWN_OBJECT_OR_ARCHIVE...
set -euo pipefail
build=$1 version=$2 license=$3 embedded=$4
shift 4
emulator=()
while (($# > 0)) && [[ $1 != -- ]]; do
    emulator+=("$1")
    shift
done
shift
own=("$@")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G ZIP -B "$scratch/out" >/dev/null)
folder=stripsum-$version-x86_64-windows
archive=$scratch/out/$folder.zip
[[ -f $archive ]] || { echo "cpack made no $folder.zip; it made: $(ls "$scratch/out")" >&2; exit 1; }

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

python3 -m zipfile -e "$archive" "$scratch"
files=$(cd "$scratch/$folder" && find . ! -type d | sort)
expected=$(printf '%s\n' ./LICENSE.txt ./NOTICES.txt ./stripsum-2.exe ./stripsum.exe ./stripsum.html | sort)
[[ $files == "$expected" ]] || fail "ZIP file list differs:"$'\n'"$files"

for program_area in stripsum.exe:71458905 stripsum-2.exe:68980730; do
    program=$scratch/$folder/${program_area%%:*}
    area=${program_area#*:}
    size=$(stat -c %s "$program")
    ((size <= 65536)) || fail "${program_area%%:*} is $size bytes, more than 64 KiB"
    # Into a file, not a pipe, which Wine's services started by this run would hold open.
    printf 7 | "${emulator[@]}" "$program" >"$scratch/printed" || true
    [[ $(cat "$scratch/printed") == "$area" ]] || fail "${program_area%%:*} does not print $area for 7"
done
cmp -s "$license" "$scratch/$folder/LICENSE.txt" || fail "LICENSE.txt is not the licence"
"$(dirname "$0")/embedded_check.sh" --list="$embedded" --notices="$scratch/$folder/NOTICES.txt" \
    "$build/bin/stripsum.exe" "$build/bin/stripsum-2.exe" -- "${own[@]}" || fail "NOTICES.txt: the embedded code is not all stated"
grep -q "stripsum $version" "$scratch/$folder/stripsum.html" || fail "stripsum.html does not name version $version"

((failures == 0)) && echo "ZIP ok: $folder.zip"
exit $((failures > 0))
