#!/usr/bin/env bash
# Builds the Debian package and the tarball from a build tree, under umask
# 077, then checks that they are mode 644, and what they hold: the package's fields and files, its md5sums, its
# changelog and its version, beside it its .changes and .buildinfo, the
# compressed manual page, in both the notices of what is
# linked into the programs (embedded_check.sh, against the programs' own
# symbols), and that the unpacked programs run and fit in 64 KiB.
#
# Both are in the fixed form that gives the same bytes anywhere
# (fixed_form_check.py), every time in them the changelog's, the tarball
# naming the commit SOURCE_DIR is at.  A package that cannot be finished
# is not left behind.
#
#   package_test.sh BUILD_DIR --source=SOURCE_DIR --version=VERSION --architecture=DEBIAN_ARCH
#       --triple=MUSL_TRIPLE --bom=BILL_OF_MATERIALS [--sysroot=DIR] [--emulator=COMMAND]
#       -- OWN_OBJECT_OR_ARCHIVE...
#
# The programs are run through COMMAND (qemu-user and its options) when
# they are built for another CPU.
set -euo pipefail
build=$1
shift
emulator=
sysroot=
declare source version architecture triple bom  # the options without a default (options.sh)
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"
take_options source version architecture triple bom sysroot emulator -- "$@"
source_dir=$source
own=("${operands[@]}")
embedded_check=$(dirname "$0")/embedded_check.sh
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

# Under a umask that would keep the files to their maker, they are read by all the same.
(umask 077 && "$source_dir/packaging/package.sh" "$build" "$scratch/out" deb tarball >/dev/null)
package=$scratch/out/stripsum_${version}_${architecture}.deb
tarball=$scratch/out/stripsum-$version-$triple.tar.gz
for made in "$package" "$tarball"; do
    [[ -f $made ]] || { echo "package.sh made no $(basename "$made"); it made: $(ls "$scratch/out")" >&2; exit 1; }
done
for made in "$scratch"/out/*; do
    [[ $(stat -c %a "$made") == 644 ]] || fail "package.sh made $(basename "$made") mode $(stat -c %a "$made"), not 644"
done

# A package that cannot be finished is not left behind: with a bill of
# materials that cannot be read, the Debian package stops, saying why, and
# leaves nothing in its folder.
cp -a "$build" "$scratch/broken"
sed -i "s|^bom=.*|bom='$scratch/no such bill.json'|" "$scratch/broken/packaging/package.conf"
if "$source_dir/packaging/package.sh" "$scratch/broken" "$scratch/refused" deb >"$scratch/refused.log" 2>&1; then
    fail "package.sh packed with no bill of materials"
elif ! grep -q 'no such bill.json' "$scratch/refused.log"; then
    fail "package.sh failed, but not for the bill of materials:"$'\n'"$(cat "$scratch/refused.log")"
fi
left=$(find "$scratch/refused" -maxdepth 1 -type f 2>/dev/null)
[[ -z $left ]] || fail "a package.sh that failed left packages behind: $left"

# The copyright file holds ours and the notices of everything the programs
# carry besides; with a second argument, the Static-Built-Using field must
# name its sources.
check_copyright() {
    local copyright=$1 static_built_using=${2-}
    head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
        fail "$copyright is not in the machine-readable format"
    grep -q '^Copyright: .*The stripsum authors' "$copyright" || fail "$copyright lacks our notice"
    "$embedded_check" --bom="$bom" ${sysroot:+"--sysroot=$sysroot"} --notices="$copyright" ${static_built_using:+"--static-built-using=$static_built_using"} \
        "$build/bin/stripsum" "$build/bin/stripsum-2" -- "${own[@]}" || fail "$copyright: the embedded code is not all stated"
}

# Runs an unpacked program on the width 7 and checks the area, and that it
# is as small as the job: at most 64 KiB.
check_runs() {
    local program=$1 area=$2
    (($(stat -c %s "$program") <= 65536)) || fail "$program is $(stat -c %s "$program") bytes, more than 64 KiB"
    # shellcheck disable=SC2086 # the emulator's words are meant to split
    [[ $(printf 7 | $emulator "$program") == "$area" ]] || fail "$program does not print $area for 7"
}

# The Debian package.
[[ $(dpkg-deb -f "$package" Package) == stripsum ]] || fail "wrong package name"
[[ $(dpkg-deb -f "$package" Architecture) == "$architecture" ]] || fail "package architecture is not $architecture"
[[ $(dpkg-deb -f "$package" Version) == "$version" ]] || fail "package version is not $version"
[[ $(dpkg-deb -f "$package" Maintainer) == *@* ]] || fail "no maintainer address"
[[ -n $(dpkg-deb -f "$package" Description) ]] || fail "no description"
# Statically linked programs need no shared library, so nothing to depend on,
# but they carry the C library's code (checked with the copyright file).
[[ -z $(dpkg-deb -f "$package" Depends) ]] || fail "unexpected dependencies: $(dpkg-deb -f "$package" Depends)"

files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(printf '%s\n' ./usr/bin/stripsum ./usr/bin/stripsum-2 \
    ./usr/share/doc/stripsum/changelog.gz ./usr/share/doc/stripsum/copyright \
    ./usr/share/lintian/overrides/stripsum \
    ./usr/share/man/man1/stripsum-2.1.gz ./usr/share/man/man1/stripsum.1.gz | sort)
[[ $files == "$expected" ]] || fail "package file list differs:"$'\n'"$files"

root=$scratch/root
dpkg-deb -x "$package" "$root"
# md5sums, which debsums checks an install against, for every file; and
# beside the package, what dpkg-buildpackage makes with it.
sums=$(dpkg-deb --ctrl-tarfile "$package" | tar -xOf - ./md5sums)
[[ $(awk '{ print "./" $2 }' <<<"$sums" | sort) == "$(find "$root" -type f -printf './%P\n' | sort)" ]] ||
    fail "md5sums does not name every file of the package:"$'\n'"$sums"
(cd "$root" && md5sum --quiet --strict -c <<<"$sums") || fail "md5sums does not sum the package's files"
for made in changes buildinfo; do
    [[ -f ${package%.deb}.$made ]] || fail "no $(basename "${package%.deb}.$made") beside the package"
done
grep -q "^Checksums-Sha256:" "${package%.deb}.buildinfo" 2>/dev/null || fail "the package's .buildinfo sums nothing"
check_runs "$root/usr/bin/stripsum" "$(area_of stripsum 7)"
check_runs "$root/usr/bin/stripsum-2" "$(area_of stripsum-2 7)"
changelog_version=$(zcat "$root/usr/share/doc/stripsum/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[[ $changelog_version == "$version" ]] || fail "the changelog's newest entry is $changelog_version, not $version"
check_copyright "$root/usr/share/doc/stripsum/copyright" "$(dpkg-deb -f "$package" Static-Built-Using)"
# One page serves both programs.
check_manual() {
    local folder=$1 page=$1/stripsum.1.gz
    [[ $(readlink "$folder/stripsum-2.1.gz") == stripsum.1.gz ]] || fail "$folder/stripsum-2.1.gz does not lead to stripsum.1.gz"
    # gzip -n leaves the name and time out, so the same page compresses the same.
    [[ $(od -An -tx1 -j4 -N4 "$page" | tr -d ' ') == 00000000 ]] || fail "$page carries a time stamp"
    [[ $(od -An -tx1 -j3 -N1 "$page" | tr -d ' ') == 00 ]] || fail "$page carries a file name"
    zcat "$page" | grep -q "^\.Os stripsum $version\$" || fail "$page does not name version $version"
}
check_manual "$root/usr/share/man/man1"

# The same bytes anywhere, dated as the changelog dates the release.
released=$(zcat "$root/usr/share/doc/stripsum/changelog.gz" | dpkg-parsechangelog -l - -S Timestamp)
commit=$("$source_dir/packaging/commit.sh" "$source_dir")
python3 "$(dirname "$0")/fixed_form_check.py" "$released" "$commit" "$package" "$tarball" ||
    fail "the packages are not in the fixed form"
# The tarball: the same programs and pages under one folder, for any Linux
# on that CPU.
tar -xzf "$tarball" -C "$scratch"
unpacked=$scratch/stripsum-$version-$triple
files=$(cd "$unpacked" && find . ! -type d | sort)
expected=$(printf '%s\n' ./bin/stripsum ./bin/stripsum-2 \
    ./share/doc/stripsum/changelog.gz ./share/doc/stripsum/copyright \
    ./share/man/man1/stripsum-2.1.gz ./share/man/man1/stripsum.1.gz | sort)
[[ $files == "$expected" ]] || fail "tarball file list differs:"$'\n'"$files"
check_copyright "$unpacked/share/doc/stripsum/copyright"
check_manual "$unpacked/share/man/man1"
check_runs "$unpacked/bin/stripsum" "$(area_of stripsum 7)"
check_runs "$unpacked/bin/stripsum-2" "$(area_of stripsum-2 7)"

((failures == 0)) && echo "packages ok: $(basename "$package") $(basename "$tarball")"
exit $((failures > 0))
