#!/usr/bin/env bash
# Builds the programs from two copies of the source tree in folders of
# different names and depths, with the release preset, and checks that the
# two builds are the same byte for byte.
#
#   reproducible_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

programs=(stripsum/stripsum stripsum-2/stripsum-2)
for copy in "$scratch/one" "$scratch/second/copy of the tree"; do
    mkdir -p "$copy"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
    (cd "$copy" && cmake --preset release -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build --preset release --target stripsum stripsum-2 >/dev/null)
done

status=0
for program in "${programs[@]}"; do
    cmp "$scratch/one/build/release/$program" "$scratch/second/copy of the tree/build/release/$program" ||
        status=1
done
((status == 0)) && echo "reproducible: ${programs[*]}"
exit $status
