#!/usr/bin/env bash
# Builds the programs and packs the Debian package and the tarball from two
# copies of the source tree, in folders of different names and depths and
# at different times, with the release preset, and checks that the two are
# the same byte for byte.  The programs are built once more with debug
# information, which records source folders, so that a path leaking into
# what is built shows too: the release build itself records none.
#
#   reproducible_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
one=$scratch/one
two="$scratch/second/copy of the tree"

for copy in "$one" "$two"; do
    mkdir -p "$copy"
    tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
done
# The second copy's files are older, and it is built and packed later.
find "$two" -exec touch --no-dereference --date=2001-02-03 {} +
for copy in "$one" "$two"; do
    (
        cd "$copy"
        cmake --preset release -DBUILD_TESTING=OFF >/dev/null
        cmake --build --preset release >/dev/null
        (cd build/release && cpack -G "DEB;TGZ" -B "$copy/packages" >/dev/null)
        cmake --preset release -B build/debug-info -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-g >/dev/null
        cmake --build build/debug-info --target stripsum stripsum-2 >/dev/null
    )
    sleep 1
done

status=0
compared=()
for made in build/release/bin/stripsum build/release/bin/stripsum-2 \
    build/debug-info/bin/stripsum build/debug-info/bin/stripsum-2 \
    $(cd "$one" && ls packages/*.deb packages/*.tar.gz); do
    cmp "$one/$made" "$two/$made" || status=1
    compared+=("$made")
done
((${#compared[@]} == 6)) || { echo "reproducible: expected 4 programs and 2 packages, compared: ${compared[*]}" >&2; exit 1; }
((status == 0)) && echo "reproducible: ${compared[*]}"
exit $status
