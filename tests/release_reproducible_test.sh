#!/usr/bin/env bash
# Makes the release again from a copy of the source tree in a folder of
# another name and depth, with files of other times, later, and checks that
# it is the same release, file for file: its SHA256SUMS is this one's.
#
#   release_reproducible_test.sh SOURCE_DIR RELEASE_DIR
set -euo pipefail
source_dir=$1 release=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another place/copy of the tree"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=./node_modules -cf - . | tar -C "$copy" -xf -
find "$copy" -exec touch --no-dereference --date=2001-02-03 {} +
echo "release, again: making it from $copy"
(
    cd "$copy"
    unset STRIPSUM_SIGNING_KEY
    cmake --preset dist >"$scratch/log" 2>&1 && cmake --build --preset dist >>"$scratch/log" 2>&1
) || { cat "$scratch/log" >&2; exit 1; }
if ! diff "$release/SHA256SUMS" "$copy/build/dist/dist/SHA256SUMS"; then
    echo "the release made in another folder, at another time, differs (< here, > there)" >&2
    exit 1
fi
echo "release, again: the same $(wc -l <"$release/SHA256SUMS") files, byte for byte"
