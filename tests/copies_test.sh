#!/usr/bin/env bash
# Copies of the source that are not a checkout build and pack as a user's
# would.  One made by git archive, as a forge's download is, names its
# commit in COMMIT and in the tarball it packs, and dpkg installs its Debian
# package into a root of its own and removes it again.  A plain copy,
# which cannot know its commit, packs all the same, naming it "unknown"
# with one line on standard error, and makes no release.
#
#   copies_test.sh SOURCE_DIR PRESET
set -euo pipefail
source_dir=$1 preset=$2
source "$(dirname "$0")/checks.sh"

# The tree as it is, its uncommitted changes a commit of their own.
commit=$(git -C "$source_dir" stash create)
commit=${commit:-$(git -C "$source_dir" rev-parse HEAD)}
copy="$scratch/a copy"
mkdir "$copy"
git -C "$source_dir" archive "$commit" | tar -x -C "$copy"
[[ $(cat "$copy/COMMIT") == "$commit" ]] || fail "the copy's COMMIT holds '$(cat "$copy/COMMIT")', not $commit"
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

# A plain copy: COMMIT as git keeps it, unfilled.
git -C "$source_dir" show "$commit:COMMIT" >"$copy/COMMIT"
"$copy/packaging/package.sh" "$copy/build/$preset" "$scratch/plain" tarball >/dev/null 2>"$scratch/said" ||
    fail "a plain copy does not pack:"$'\n'"$(cat "$scratch/said")"
[[ $(wc -l <"$scratch/said") == 1 && $(cat "$scratch/said") == *"named 'unknown'"* ]] ||
    fail "a plain copy packs saying, on standard error:"$'\n'"$(cat "$scratch/said")"
tarball=$(echo "$scratch"/plain/*.tar.gz)
[[ $(comment "$tarball") == *"at commit unknown" ]] || fail "a plain copy's tarball names '$(comment "$tarball")'"
if (cd "$copy" && cmake --preset dist) >"$scratch/log" 2>&1; then
    fail "a plain copy configures a release"
elif ! tr -s ' \n' '  ' <"$scratch/log" | grep -q "No release: commit: .* cannot be known"; then
    fail "a plain copy's release stops, but not for its commit:"$'\n'"$(cat "$scratch/log")"
fi

((failures == 0)) && echo "copies: a git archive copy packs and installs, commit $commit; a plain copy packs naming 'unknown' and makes no release"
exit $((failures > 0))
