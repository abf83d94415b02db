#!/usr/bin/env bash
# Copies of the source that are not a checkout build and pack as a user's
# would.  One made by git archive, as a forge's download is, names its
# commit and that commit's tree in COMMIT, and its commit in the tarball it
# packs; dpkg installs its Debian package into a root of its own and
# removes it again; and its release is configured with the tarball it came
# from, but with none, or with another commit's, it stops.  The same copy
# with one file changed, or one file added, names its commit with -dirty
# and makes no release.  A plain copy, which cannot know its commit, packs
# all the same, naming it "unknown" with one line on standard error, and
# makes no release.  A checkout git refuses to read, owned by another user,
# is refused in git's own words.
#
#   copies_test.sh SOURCE_DIR PRESET
set -euo pipefail
source_dir=$1 preset=$2
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

# The tree as it is, its uncommitted changes a commit of their own.
commit=$(git -C "$source_dir" stash create)
commit=${commit:-$(git -C "$source_dir" rev-parse HEAD)}
copy="$scratch/a copy"
mkdir "$copy"
git -C "$source_dir" archive --prefix=stripsum/ "$commit" | gzip -9n >"$scratch/stripsum.tar.gz"
tar -xzf "$scratch/stripsum.tar.gz" -C "$copy" --strip-components=1
tree=$(git -C "$source_dir" rev-parse "$commit^{tree}")
[[ $(cat "$copy/COMMIT") == "$commit $tree" ]] || fail "the copy's COMMIT holds '$(cat "$copy/COMMIT")', not $commit $tree"
(cd "$copy" && cmake --preset "$preset" -DBUILD_TESTING=OFF && cmake --build --preset "$preset" &&
    cmake --build "build/$preset" --target deb tarball) >"$scratch/log" 2>&1 ||
    { cat "$scratch/log" >&2; echo "copies: the git archive copy does not build and pack" >&2; exit 1; }
packages=$copy/build/$preset/packages
comment() { python3 -c 'import sys, tarfile; print(tarfile.open(sys.argv[1]).pax_headers.get("comment", ""))' "$1"; }
tarball=$(echo "$packages"/*.tar.gz)
[[ $(comment "$tarball") == *"at commit $commit" ]] ||
    fail "the git archive copy's tarball names '$(comment "$tarball")', not commit $commit"

# Installed by dpkg, into a root with a database of its own.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --install "$packages"/*.deb >"$scratch/log" 2>&1 ||
    fail "dpkg could not install the git archive copy's package:"$'\n'"$(cat "$scratch/log")"
area=$(area_of stripsum 7)
[[ $(printf 7 | "$root/usr/bin/stripsum") == "$area" ]] || fail "the installed stripsum does not print $area for 7"
dpkg --root="$root" --purge stripsum >"$scratch/log" 2>&1 ||
    fail "dpkg could not remove stripsum:"$'\n'"$(cat "$scratch/log")"
[[ ! -e $root/usr/bin/stripsum ]] || fail "dpkg left stripsum installed"

# Its release takes the tarball it came from, and no other.
release_stops() {
    local why=$1
    shift
    if (cd "$copy" && cmake --preset dist -B "$scratch/dist" "$@") >"$scratch/log" 2>&1; then
        fail "the release of the copy went on $why"
    elif ! tr -s ' \n' '  ' <"$scratch/log" | grep -q "No release: "; then
        fail "the release of the copy stops $why, but not saying why:"$'\n'"$(cat "$scratch/log")"
    fi
}
(cd "$copy" && cmake --preset dist -B "$scratch/dist" -DSTRIPSUM_SOURCE_TARBALL="$scratch/stripsum.tar.gz") \
    >"$scratch/log" 2>&1 || fail "the copy's release does not configure with its tarball:"$'\n'"$(cat "$scratch/log")"
release_stops "with no tarball" -DSTRIPSUM_SOURCE_TARBALL=
git -C "$source_dir" archive --prefix=stripsum/ "$(git -C "$source_dir" rev-parse "$commit~1")" | gzip -9n >"$scratch/other.tar.gz"
release_stops "with another commit's tarball" -DSTRIPSUM_SOURCE_TARBALL="$scratch/other.tar.gz"

# The copy with a file changed, and then with a file added, is not the commit.
for change in "echo >>stripsum/main.cpp" "touch stray"; do
    cp -a "$copy" "$scratch/changed"
    (cd "$scratch/changed" && eval "$change")
    said=$("$source_dir/packaging/commit.sh" "$scratch/changed")
    [[ $said == "$commit-dirty" ]] || fail "after '$change', the copy's commit is named '$said', not $commit-dirty"
    if (cd "$scratch/changed" && cmake --preset dist -B "$scratch/dist" \
        -DSTRIPSUM_SOURCE_TARBALL="$scratch/stripsum.tar.gz") >"$scratch/log" 2>&1; then
        fail "after '$change', the copy's release went on"
    fi
    rm -rf "$scratch/changed"
done

# A checkout owned by another user, which git will not read as this one.
if ((EUID == 0)); then
    git clone -q "$source_dir" "$scratch/theirs"
    chown -R nobody "$scratch/theirs"
    if "$source_dir/packaging/commit.sh" "$scratch/theirs" >/dev/null 2>"$scratch/said"; then
        fail "commit.sh named the commit of a checkout git refuses to read"
    elif ! grep -q "dubious ownership" "$scratch/said"; then
        fail "commit.sh refuses a checkout owned by another user, but not in git's words:"$'\n'"$(cat "$scratch/said")"
    fi
else
    echo "copies: not run: a checkout owned by another user, which only root can make"
fi

# A plain copy: COMMIT as git keeps it, unfilled.
git -C "$source_dir" show "$commit:COMMIT" >"$copy/COMMIT"
"$copy/packaging/package.sh" "$copy/build/$preset" "$scratch/plain" tarball >/dev/null 2>"$scratch/said" ||
    fail "a plain copy does not pack:"$'\n'"$(cat "$scratch/said")"
[[ $(wc -l <"$scratch/said") == 1 && $(cat "$scratch/said") == *"named 'unknown'"* ]] ||
    fail "a plain copy packs saying, on standard error:"$'\n'"$(cat "$scratch/said")"
tarball=$(echo "$scratch"/plain/*.tar.gz)
[[ $(comment "$tarball") == *"at commit unknown" ]] || fail "a plain copy's tarball names '$(comment "$tarball")'"
if (cd "$copy" && cmake --preset dist -B "$scratch/dist") >"$scratch/log" 2>&1; then
    fail "a plain copy configures a release"
elif ! tr -s ' \n' '  ' <"$scratch/log" | grep -q "No release: commit: .* cannot be known"; then
    fail "a plain copy's release stops, but not for its commit:"$'\n'"$(cat "$scratch/log")"
fi

((failures == 0)) && echo "copies: a git archive copy packs and installs, commit $commit, and is released only with its" \
    "tarball and unchanged; a plain copy packs naming 'unknown' and makes no release"
exit $((failures > 0))
