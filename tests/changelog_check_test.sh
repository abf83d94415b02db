#!/usr/bin/env bash
# A release whose CHANGELOG.md does not name its version must not build,
# install or pack: configuring with another project version fails, and so,
# each for that reason, do building, installing and packing a built tree
# after the changelog's newest section is changed.
#
#   changelog_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
tree=$scratch/tree
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
version=$(sed -n 's/^## \([^ ]*\) .*/\1/p' "$tree/CHANGELOG.md" | head -n 1)

configure() { cmake -S "$tree" -B "$tree/build" -G Ninja -DBUILD_TESTING=OFF; }

# A version the changelog has no section for.
sed -i 's/^    VERSION .*/    VERSION 99.0.0/' "$tree/CMakeLists.txt"
if configure >"$scratch/log" 2>&1; then
    fail "configuring version 99.0.0 with a changelog for $version succeeded"
elif ! tr -s " \n" "  " <"$scratch/log" | grep -q "newest section is $version, but the project version is 99.0.0"; then
    fail "configuring failed, but not for the changelog:"$'\n'"$(cat "$scratch/log")"
fi

# A tree configured and built for the right version, whose changelog then
# changes: each step must stop because of the changelog, not for want of a
# build.
sed -i "s/^    VERSION .*/    VERSION $version/" "$tree/CMakeLists.txt"
rm -rf "$tree/build"
configure >"$scratch/log" 2>&1 || fail "configuring version $version failed:"$'\n'"$(cat "$scratch/log")"
cmake --build "$tree/build" >"$scratch/log" 2>&1 || fail "building version $version failed:"$'\n'"$(cat "$scratch/log")"
sed -i "0,/^## $version /s//## 99.0.0 /" "$tree/CHANGELOG.md"
refused="newest section is 99.0.0, but the project version is $version"
stopped_by_the_check() {
    local step=$1
    shift
    if "$@" >"$scratch/log" 2>&1; then
        fail "$step succeeded with the changelog at 99.0.0"
    elif ! tr -s " \n" "  " <"$scratch/log" | grep -q "$refused"; then
        fail "$step failed, but not for the changelog:"$'\n'"$(cat "$scratch/log")"
    fi
}
stopped_by_the_check "the build" cmake --build "$tree/build"
stopped_by_the_check "the install" cmake --install "$tree/build" --prefix "$scratch/installed"
stopped_by_the_check "packing" "$tree/packaging/package.sh" "$tree/build" "$scratch/packages" tarball
shipped=$(find "$scratch/installed" "$scratch/packages" ! -type d 2>/dev/null || true)
[[ -z $shipped ]] || fail "files were shipped: $shipped"

((failures == 0)) && echo "changelog check: a version the changelog lacks stops configure, build, install and packing"
exit $((failures > 0))
