#!/usr/bin/env bash
# Writes the source of a tree as stripsum-VERSION/ in a tarball, the same
# bytes from the same files whoever makes it, from a checkout or from a copy
# of the tarball itself: in a git checkout, the files git tracks, as they
# are in the tree; in a copy made by git archive or unpacked from such a
# tarball, every file but the build folder.  COMMIT names the commit they
# come from, and the header names it as git archive's does, for git
# get-tar-commit-id.  A tree whose commit cannot be known has no source
# tarball (commit.sh).
#
#   source-tarball.sh SOURCE_DIR VERSION SECONDS OUTPUT
#
# git archive cannot make it: a tree unpacked from the tarball has no
# repository, and making the release again there must make the same bytes.
set -euo pipefail
source_dir=$(realpath "$1") version=$2 seconds=$3 output=$4
here=$(dirname "$(realpath "$0")")
commit=$("$here/commit.sh" --known "$source_dir")
top=stripsum-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if top_level=$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) &&
    [[ $(realpath "$top_level") == "$source_dir" ]]; then
    # Tracked files that the tree still has: a deletion not yet committed is a change like any other.
    git -C "$source_dir" ls-files -z | while IFS= read -r -d '' name; do
        [[ -e $source_dir/$name || -L $source_dir/$name ]] && printf '%s\0' "$name"
    done >"$work/files"
else
    (cd "$source_dir" && find . \( -path ./build -o -path ./.git \) -prune -o ! -type d -printf '%P\0') >"$work/files"
fi
mkdir "$work/$top"
tar -C "$source_dir" --null --no-recursion -T "$work/files" -cf - | tar -C "$work/$top" -xf -
echo "$commit" >"$work/$top/COMMIT"

header=globexthdr.name=pax_global_header,globexthdr.mtime=$seconds,exthdr.name=%d/PaxHeaders/%f,exthdr.mtime=$seconds
header+=,delete=atime,delete=ctime
[[ ! $commit =~ ^[0-9a-f]{40}$ ]] || header+=,comment=$commit
tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$seconds" --mode=u+rwX,go+rX,go-w \
    --format=pax --pax-option="$header" -C "$work" -cf - "$top" | gzip -9n >"$output.new"
mv "$output.new" "$output"
