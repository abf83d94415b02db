#!/usr/bin/env bash
# No path of the build goes into what it builds: the programs are built
# with debug information, which records the folders of the source and the
# build, from the tree and from a copy of it in another folder with spaces
# in its name, and must be the same byte for byte.  The release builds
# record none, so a path leaking in shows here first.
#
#   build_paths_test.sh SOURCE_DIR PRESET
set -euo pipefail
source_dir=$(realpath "$1") preset=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/another place/the tree"
mkdir -p "$copy"
"$source_dir/packaging/source-tarball.sh" "$source_dir" copy "$scratch/source.tar.gz"
tar -xzf "$scratch/source.tar.gz" -C "$copy" --strip-components=1
build() {
    (cmake -S "$1" -B "$2" --preset "$preset" --no-warn-unused-cli -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS=-g &&
        cmake --build "$2" --target stripsum stripsum-2) >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; exit 1; }
}
build "$source_dir" "$scratch/from the tree"
build "$copy" "$copy/build/debug-info"
status=0
for program in stripsum stripsum-2; do
    cmp "$scratch/from the tree/bin/$program" "$copy/build/debug-info/bin/$program" || status=1
done
((status == 0)) && echo "build paths: the programs with debug information are the same from another folder"
exit $status
