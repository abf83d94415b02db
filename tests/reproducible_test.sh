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
#   reproducible_test.sh SOURCE_DIR BUILD_DIR PRESET GENERATORS [--debug-info]
#
# GENERATORS are CPack's, separated by commas: DEB,TGZ.
set -euo pipefail
source_dir=$1 build_dir=$2 preset=$3 generators=${4//,/;} debug_info=${5-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/second/copy of the tree"
programs=()
for program in "$build_dir"/bin/*; do
    programs+=("bin/$(basename "$program")")
done

(cd "$build_dir" && cpack -G "$generators" -B "$scratch/packages" >/dev/null)
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
find "$copy" -exec touch --no-dereference --date=2001-02-03 {} +
sleep 1  # so that a time of packing would differ
(
    cd "$copy"
    cmake --preset "$preset" --no-warn-unused-cli -DBUILD_TESTING=OFF >/dev/null
    cmake --build --preset "$preset" >/dev/null
    # Packed outside the copy, whose path has spaces, which rpmbuild cannot work in.
    cd "build/$preset" && cpack -G "$generators" -B "$scratch/copy-packages" >/dev/null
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
packages=0
for package in "$scratch"/packages/*; do
    [[ -f $package ]] || continue
    compare "$package" "$scratch/copy-packages/$(basename "$package")"
    packages=$((packages + 1))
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
IFS=';' read -ra generator_list <<<"$generators"
((${#programs[@]} == 2 && packages == ${#generator_list[@]})) ||
    { echo "reproducible: compared ${#programs[@]} programs and $packages packages: ${compared[*]}" >&2; exit 1; }
((status == 0)) && echo "reproducible: ${compared[*]}"
exit $status
