#!/usr/bin/env bash
# Writes the source of a tree as a tarball of stripsum-VERSION/: for a git
# checkout that is its commit, what git archive gives for the commit, COMMIT
# filled in with the commit's id and its tree's; for a checkout with changes,
# the files of the tree as they are (those git tracks, and those it would,
# not ignored), COMMIT naming the commit with -dirty after it; for a copy
# made by git archive, every file of the copy but the build folder.  A tree
# whose commit cannot be known has no source tarball (commit.sh).
#
#   source-tarball.sh SOURCE_DIR VERSION OUTPUT
#
# The release of a copy takes the tarball it was unpacked from instead
# (packaging/release/): git archive cannot make it again without a
# repository.
set -euo pipefail
source_dir=$(realpath "$1") version=$2 output=$3
here=$(dirname "$(realpath "$0")")
commit=$("$here/commit.sh" --known "$source_dir")
top=stripsum-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=own-environment.sh
source "$here/own-environment.sh"

# In an environment of its own, and whatever the repository's settings
# say of line ends and modes: the same bytes from the same commit.  A
# checkout the user's git trusts (commit.sh read it), this one does.
if [[ -e $source_dir/.git && $commit =~ ^[0-9a-f]{40}$ ]]; then
    own_environment git -C "$source_dir" -c safe.directory="$source_dir" \
        -c core.autocrlf=false -c core.eol=lf -c tar.umask=0002 \
        archive --format=tar --prefix="$top/" "$commit" | own_environment gzip -9n >"$output.new"
    mv "$output.new" "$output"
    exit 0
fi
if [[ -e $source_dir/.git ]]; then
    # Files that the tree still has: a deletion not yet committed is a change like any other.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' name; do
        [[ -e $source_dir/$name || -L $source_dir/$name ]] && printf '%s\0' "$name"
    done >"$work/files"
else
    (cd "$source_dir" && find . \( -path ./build -o -name __pycache__ \) -prune -o ! -type d -printf '%P\0') >"$work/files"
fi
mkdir "$work/$top"
tar -C "$source_dir" --null --no-recursion -T "$work/files" -cf - | tar -C "$work/$top" -xf -
[[ -e $source_dir/.git ]] && echo "$commit" >"$work/$top/COMMIT"
seconds=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || stat -c %Y "$source_dir/COMMIT")
own_environment tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$seconds" --mode=u+rwX,go+rX,go-w \
    --format=pax --pax-option="delete=atime,delete=ctime" -C "$work" -cf - "$top" | own_environment gzip -9n >"$output.new"
mv "$output.new" "$output"
