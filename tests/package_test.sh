#!/usr/bin/env bash
# Builds the Debian package from a build tree, then checks its fields and
# file list, unpacks it and runs the unpacked programs.
#
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
packages=("$scratch"/out/stripsum_*.deb)
[[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] || { echo "expected one stripsum_*.deb" >&2; exit 1; }
package=${packages[0]}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

[[ $(dpkg-deb -f "$package" Package) == stripsum ]] || fail "wrong package name"
[[ -n $(dpkg-deb -f "$package" Version) ]] || fail "no version"
[[ $(dpkg-deb -f "$package" Maintainer) == *@* ]] || fail "no maintainer address"
[[ -n $(dpkg-deb -f "$package" Description) ]] || fail "no description"
# Statically linked programs need no shared library, so nothing to depend on.
[[ -z $(dpkg-deb -f "$package" Depends) ]] || fail "unexpected dependencies: $(dpkg-deb -f "$package" Depends)"

files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(printf '%s\n' ./usr/bin/stripsum ./usr/bin/stripsum-2 \
    ./usr/share/man/man1/stripsum-2.1 ./usr/share/man/man1/stripsum.1 | sort)
[[ $files == "$expected" ]] || fail "file list differs:"$'\n'"$files"

dpkg-deb -x "$package" "$scratch/root"
[[ $(printf 7 | "$scratch/root/usr/bin/stripsum") == 71458905 ]] || fail "unpacked stripsum is wrong"
[[ $(printf 7 | "$scratch/root/usr/bin/stripsum-2") == 68980730 ]] || fail "unpacked stripsum-2 is wrong"

((failures == 0)) && echo "package ok: $(basename "$package")"
exit $((failures > 0))
