#!/usr/bin/env bash
# Checks that the targets workflow never runs stale tests: in a copy of the
# tree, with this machine's target, it runs that workflow's steps, then
# what else writes build folders (the README's build without tests, the
# release), plants a failing unit test, runs the steps again, and the
# planted test must fail.  Only this machine's target is built: it is the
# one whose folder the README's build shares, and the one with unit tests.
#
#   stale_test.sh SOURCE_DIR DOWNLOADS
#
# DOWNLOADS is a folder of the files the builds take from outside
# (cmake/downloads.cmake), so that the copy fetches nothing.
set -euo pipefail
source_dir=$1
export STRIPSUM_DOWNLOADS=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trap "exit 1" TERM INT HUP
tree="$scratch/the tree"
host=$(dpkg --print-architecture)
fail() { echo "stale: $*" >&2; exit 1; }

# A checkout of the tree as it stands, changes and all: a release is made
# only from a tree whose commit is known.
mkdir "$tree"
"$source_dir/packaging/source-tarball.sh" "$source_dir" tree "$scratch/tree.tar.gz"
tar -xzf "$scratch/tree.tar.gz" -C "$tree" --strip-components=1
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=stale -c user.email=stale@invalid commit -q -m "the tree"

cd "$tree"
log=$scratch/log
step() {
    echo "stale: $*"
    "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$* failed"; }
}
# The targets workflow's configure, build and test steps, for this machine.
targets() {
    step cmake --preset targets
    step cmake --build build/targets --target "release-$host"
    ctest --test-dir build/targets --tests-regex "^$host:unit\$" --output-on-failure >"$log" 2>&1
}

targets || { cat "$log" >&2; fail "$host:unit fails before anything is planted"; }
step bash -c 'cmake --preset release -DBUILD_TESTING=OFF && cmake --build --preset release'
cat >>tests/area_test.cpp <<'EOF'

TEST(Planted, Fails)
{
    FAIL() << "the planted failure";
}
EOF
step cmake --preset dist
step cmake --build build/dist --target "release-$host"
if targets; then
    cat "$log" >&2
    fail "$host:unit passed after the README's build and the release, with a failing test planted"
fi
grep -q "the planted failure" "$log" || { cat "$log" >&2; fail "$host:unit failed, but not for the planted test"; }
echo "stale: $host:unit fails on the planted test after the README's build and the release"
