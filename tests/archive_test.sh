#!/usr/bin/env bash
# Builds the archive of a build for Windows (a ZIP) or for WASI (a tarball)
# from its build tree, then checks what it holds: exactly the files named,
# both programs each at most 64 KiB and printing the right area for 7 when
# run through the emulator (for WASI, with the launcher the archive holds),
# the licence, the notices of what is linked into them (embedded_check.sh,
# against the programs' own symbols), and its HTML file naming the version
# (the manual page for Windows, the web page for WASI); and that it is in
# the fixed form (fixed_form_check.py).
#
#   archive_test.sh BUILD_DIR VERSION LICENSE BILL_OF_MATERIALS --format=zip|tarball --system=NAME \
#       --suffix=.exe|.wasm --files="FILE..." --html=FILE [--launcher=FILE] EMULATOR... -- OWN_OBJECT_OR_ARCHIVE...
set -euo pipefail
build=$1 version=$2 license=$3 bom=$4
shift 4
launcher=
declare format system suffix files html  # the options without a default (options.sh)
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"
take_options format system suffix files launcher html -- "$@"
set -- "${operands[@]}"
read -ra files_named <<<"$files"
emulator=()
while (($# > 0)) && [[ $1 != -- ]]; do
    emulator+=("$1")
    shift
done
shift
own=("$@")
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

"$(dirname "$0")/../packaging/package.sh" "$build" "$scratch/out" "$format" >/dev/null
folder=stripsum-$version-$system
extension=$([[ $format == zip ]] && echo zip || echo tar.gz)
archive=$scratch/out/$folder.$extension
[[ -f $archive ]] || { echo "package.sh made no $folder.$extension; it made: $(ls "$scratch/out")" >&2; exit 1; }

if [[ $format == zip ]]; then
    python3 -m zipfile -e "$archive" "$scratch"
else
    tar -xzf "$archive" -C "$scratch"
fi
files=$(cd "$scratch/$folder" && find . ! -type d | sort)
expected=$(printf './%s\n' "${files_named[@]}" | sort)
[[ $files == "$expected" ]] || fail "$folder.$extension file list differs:"$'\n'"$files"

for program_area in "stripsum$suffix:$(area_of stripsum 7)" "stripsum-2$suffix:$(area_of stripsum-2 7)"; do
    program=$scratch/$folder/${program_area%%:*}
    area=${program_area#*:}
    size=$(stat -c %s "$program")
    ((size <= 65536)) || fail "${program_area%%:*} is $size bytes, more than 64 KiB"
    run=("${emulator[@]}" ${launcher:+"$scratch/$folder/$launcher"} "$program")
    # Into a file, not a pipe, which Wine's services started by this run would hold open.
    printf 7 | "${run[@]}" >"$scratch/printed" || true
    [[ $(cat "$scratch/printed") == "$area" ]] || fail "${program_area%%:*} does not print $area for 7"
done
cmp -s "$license" "$scratch/$folder/LICENSE.txt" || fail "LICENSE.txt is not the licence"
"$(dirname "$0")/embedded_check.sh" --bom="$bom" --notices="$scratch/$folder/NOTICES.txt" \
    "$build/bin/stripsum$suffix" "$build/bin/stripsum-2$suffix" -- "${own[@]}" ||
    fail "NOTICES.txt: the embedded code is not all stated"
grep -q "stripsum $version" "$scratch/$folder/$html" || fail "$html does not name version $version"
# The same bytes anywhere: the fixed form, dated the release's time, a tarball naming its commit.
here=$(dirname "$0")
# package.conf is written into the build folder by its configure: it
# cannot be followed.
# shellcheck source=/dev/null disable=SC2154 # release_time and source_dir are package.conf's
(source "$build/packaging/package.conf" &&
    python3 "$here/fixed_form_check.py" "$release_time" "$("$here/../packaging/commit.sh" "$source_dir")" "$archive") ||
    fail "$folder.$extension is not in the fixed form"

((failures == 0)) && echo "archive ok: $folder.$extension"
exit $((failures > 0))
