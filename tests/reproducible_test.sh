#!/usr/bin/env bash
# Builds the programs and packs the Debian package and the tarball again
# from a copy of the source tree, in a folder of another name and depth,
# with files of other times, later, with the preset that made BUILD_DIR, and
# checks that they are the same byte for byte as BUILD_DIR's own.  With
# --debug-info, the programs are also built with debug information from the
# tree and from the copy and compared: debug information records source
# folders, so a path leaking into what is built shows there, while the
# release build records none.
#
#   reproducible_test.sh SOURCE_DIR BUILD_DIR PRESET [--debug-info]
set -euo pipefail
source_dir=$1 build_dir=$2 preset=$3 debug_info=${4-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/second/copy of the tree"
programs=(bin/stripsum bin/stripsum-2)

(cd "$build_dir" && cpack -G "DEB;TGZ" -B "$scratch/packages" >/dev/null)
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
find "$copy" -exec touch --no-dereference --date=2001-02-03 {} +
sleep 1  # so that a time of packing would differ
(
    cd "$copy"
    cmake --preset "$preset" --no-warn-unused-cli -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset "$preset" >/dev/null
    cd "build/$preset" && cpack -G "DEB;TGZ" -B "$copy/packages" >/dev/null
)

status=0
compared=()
compare() {
    cmp "$1" "$2" || status=1
    compared+=("${1#"$scratch"/}")
}
for program in "${programs[@]}"; do
    compare "$build_dir/$program" "$copy/build/$preset/$program"
done
for package in "$scratch"/packages/*.deb "$scratch"/packages/*.tar.gz; do
    compare "$package" "$copy/packages/$(basename "$package")"
done
if [[ $debug_info == --debug-info ]]; then
    for tree_build in "$source_dir:$scratch/debug-info" "$copy:$copy/build/debug-info"; do
        cmake -S "${tree_build%%:*}" --preset "$preset" --no-warn-unused-cli -B "${tree_build#*:}" -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-g >/dev/null
        cmake --build "${tree_build#*:}" --target stripsum stripsum-2 >/dev/null
    done
    for program in "${programs[@]}"; do
        compare "$scratch/debug-info/$program" "$copy/build/debug-info/$program"
    done
fi
expected=$((${#programs[@]} + 2 + (${#debug_info} > 0 ? ${#programs[@]} : 0)))
((${#compared[@]} == expected)) || { echo "reproducible: compared ${#compared[@]} files, not $expected" >&2; exit 1; }
((status == 0)) && echo "reproducible: ${compared[*]}"
exit $status
