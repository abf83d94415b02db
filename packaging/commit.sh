#!/usr/bin/env bash
# Names the commit a source tree is at: in a git checkout, git's, with
# -dirty after it where the tree's files differ from it (changed, or added
# and not ignored); in a copy made by git archive (the release's source
# tarball), the one COMMIT names, with -dirty after it unless the copy holds
# exactly that commit's tree, as git works it out from the copy's files.  A
# tree that is neither, a plain copy, has no commit to know: it prints
# "unknown" and says so on standard error, or, with --known, fails.  A
# checkout git refuses to read (one owned by another user) fails with git's
# own words.
#
# With --every-file, no file of a copy is taken as ignored: for a copy
# unpacked from a tarball, which holds no build folder.
#
#   commit.sh [--known] [--every-file] SOURCE_DIR
set -euo pipefail
known='' every_file=''
while [[ $1 == --* ]]; do
    case $1 in
    --known) known=yes ;;
    --every-file) every_file=--force ;;
    *) echo "commit: no option $1" >&2; exit 2 ;;
    esac
    shift
done
source_dir=$(realpath "$1")
# Where it is started may be a folder this user cannot enter (another
# user's build), which newer gits refuse to start in.
cd "$source_dir"

# The id of the tree a copy's files make, COMMIT as the repository holds it
# (.gitattributes: git archive fills it in), what the copy's .gitignore
# names left out, and nothing of this user's git configuration heeded.
# shellcheck disable=SC2016 # git's placeholders, not the shell's
tree_of() {
    local index status=0
    index=$(mktemp -d)
    export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
    GIT_DIR=$index git init -q &&
        GIT_DIR=$index GIT_WORK_TREE=$1 git add -A ${every_file:+"$every_file"} &&
        GIT_DIR=$index git update-index --cacheinfo \
            "100644,$(printf '$Format:%%H %%T$\n' | GIT_DIR=$index git hash-object -w --stdin),COMMIT" &&
        GIT_DIR=$index git write-tree || status=$?
    rm -rf "$index"
    return "$status"
}
if [[ -e $source_dir/.git ]]; then
    if ! top=$(git -C "$source_dir" rev-parse --show-toplevel 2>&1); then
        echo "commit: git cannot read the checkout $source_dir: $top" >&2
        exit 1
    fi
fi
if [[ -e $source_dir/.git && $(realpath "$top") == "$source_dir" ]]; then
    head=$(git -C "$source_dir" rev-parse HEAD)
    if [[ -n $(git -C "$source_dir" status --porcelain) ]]; then
        echo "$head-dirty"
    else
        echo "$head"
    fi
    exit 0
fi
read -r commit tree <"$source_dir/COMMIT" 2>/dev/null || true
if [[ ${commit-} =~ ^[0-9a-f]{40}$ && ${tree-} =~ ^[0-9a-f]{40}$ ]]; then
    # A copy git cannot read is no copy that differs: that is said, in git's words.
    files_tree=$(tree_of "$source_dir") || { echo "commit: git cannot read the files of $source_dir" >&2; exit 1; }
    if [[ $files_tree == "$tree" ]]; then
        echo "$commit"
    else
        echo "$commit-dirty"
    fi
    exit 0
elif [[ ${commit-} =~ ^[0-9a-f]{40}-dirty$ ]]; then
    echo "$commit"
    exit 0
fi
if [[ -n $known ]]; then
    echo "commit: $source_dir is neither a git checkout nor a copy made by git archive: which commit it is cannot be known" >&2
    exit 1
fi
echo "commit: $source_dir is neither a git checkout nor a copy made by git archive: its commit is named 'unknown'" >&2
echo unknown
