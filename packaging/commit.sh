#!/usr/bin/env bash
# Names the commit a source tree is at: in a git checkout, git's, with
# -dirty after it where tracked files differ from it; in a copy made by
# git archive (the release's source tarball, a forge's download), the one
# git wrote into COMMIT.  A tree that is neither, a plain copy, has no
# commit to know: it prints "unknown" and says so on standard error, or,
# with --known, fails.
#
#   commit.sh [--known] SOURCE_DIR
set -euo pipefail
known=
if [[ $1 == --known ]]; then
    known=yes
    shift
fi
source_dir=$(realpath "$1")
if top=$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null) && [[ $(realpath "$top") == "$source_dir" ]]; then
    head=$(git -C "$source_dir" rev-parse HEAD)
    if [[ -n $(git -C "$source_dir" status --porcelain --untracked-files=no) ]]; then
        echo "$head-dirty"
    else
        echo "$head"
    fi
    exit 0
fi
recorded=$(cat "$source_dir/COMMIT" 2>/dev/null || true)
if [[ $recorded =~ ^[0-9a-f]{40}(-dirty)?$ ]]; then
    echo "$recorded"
    exit 0
fi
if [[ -n $known ]]; then
    echo "commit: $source_dir is neither a git checkout nor a copy made by git archive: which commit it is cannot be known" >&2
    exit 1
fi
echo "commit: $source_dir is neither a git checkout nor a copy made by git archive: its commit is named 'unknown'" >&2
echo unknown
