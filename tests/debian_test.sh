#!/usr/bin/env bash
# Installs the packages of a build where users run them: in a minimal root
# of another Debian release for this machine's CPU (debootstrap
# --variant=minbase, with man-db; made once per build tree and reused).
# There the Debian package, installed with apt-get install ./....deb, must
# bring nothing else with it; both programs print the right areas and man
# shows their page; apt-get remove takes the package away and leaves
# nothing behind.  The same with the tarball, unpacked into /opt and
# removed with its folder.  The programs are static, so nothing of them may
# depend on the Debian release.  Then the same root builds: the README's
# short set-up line, its command that builds and runs stripsum and its
# command that installs the Debian package, pasted as they stand in a copy
# of SOURCE_DIR, and the package tests on that build's packages.  Where
# the archive cannot be reached, the test fails and says so.
#
#   debian_test.sh BUILD_DIR SUITE ROOT SOURCE_DIR
set -euo pipefail
# shellcheck source=debian_root.sh
source "$(dirname "$0")/debian_root.sh"
build=$1 suite=$2 root=$3 source_dir=$4
debian_root "$suite" "$root" man-db
# What the root holds, but for the logs, caches and the like apt keeps.
holds() { (cd "$root" && find . -path ./var -prune -o -path ./tmp -prune -o -path ./proc -prune -o -print | sort); }
# The names of the packages installed there.
# shellcheck disable=SC2016 # the field is dpkg-query's, not the shell's
installed() { inside dpkg-query -W -f='${Package}\n' | sort; }
release=$(inside cat /etc/debian_version)

"$(dirname "$0")/../packaging/package.sh" "$build" "$scratch/out" deb tarball >/dev/null
package=$(ls "$scratch"/out/*.deb)
tarball=$(ls "$scratch"/out/*.tar.gz)
check_programs() {
    local folder=$1
    local program
    for program in stripsum stripsum-2; do
        [[ $(inside sh -c "echo 7 | $folder/$program") == "$(area_of $program 7)" ]] ||
            fail "$folder/$program does not print $(area_of $program 7) for 7 on Debian $release"
    done
}

# The Debian package.
holds >"$scratch/before"
installed >"$scratch/packages-before"
cp "$package" "$root/tmp/"
inside apt-get install -y -q -o APT::Sandbox::User=root "/tmp/$(basename "$package")" >"$scratch/apt" 2>&1 ||
    fail "apt-get could not install $(basename "$package") on Debian $release:"$'\n'"$(cat "$scratch/apt")"
added=$(installed | comm -13 "$scratch/packages-before" -)
[[ $added == stripsum ]] || fail "installing $(basename "$package") installed more than stripsum: $added"
check_programs /usr/bin
inside man stripsum 2>/dev/null | grep -q 'stripsum-2' || fail "man stripsum shows no page on Debian $release"
inside man stripsum-2 2>/dev/null | grep -q 'stripsum-2' || fail "man stripsum-2 shows no page on Debian $release"
inside apt-get remove -y -q --purge stripsum >"$scratch/apt" 2>&1 ||
    fail "apt-get could not remove stripsum:"$'\n'"$(cat "$scratch/apt")"
rm -f "$root/tmp/$(basename "$package")"
left=$(holds | diff "$scratch/before" - || true)
[[ -z $left ]] || fail "removing the package left the root changed:"$'\n'"$left"

# The tarball, unpacked into /opt.
tar -xzf "$tarball" -C "$root/opt"
folder=/opt/$(basename "$tarball" .tar.gz)
check_programs "$folder/bin"
inside man -l "$folder/share/man/man1/stripsum.1.gz" 2>/dev/null | grep -q 'stripsum-2' ||
    fail "the tarball's manual page does not show on Debian $release"
rm -rf "${root:?}$folder"
left=$(holds | diff "$scratch/before" - || true)
[[ -z $left ]] || fail "removing the tarball's folder left the root changed:"$'\n'"$left"

# Debian as the host that builds: the README's short set-up line, its
# command that builds and runs stripsum, and its command that installs
# the Debian package, each pasted as it stands, in a copy of the source;
# then the package tests, on what that build packs.
setup=$(readme_command "$source_dir" "apt-get install -y --no-install-recommends")
build=$(readme_command "$source_dir" "cmake --preset release")
install=$(readme_command "$source_dir" "apt-get install -y /tmp/")
[[ -n $setup && -n $build && -n $install ]] || fail "the README lacks a set-up line, a build or an install command"
copy_source "$source_dir"
pasted() { inside bash -c "cd /root/stripsum && $1" >"$scratch/pasted" 2>&1; }
# The shell's process substitution, which the tests use, needs /proc there.
mount -t proc proc "$root/proc"
[[ -e $root/dev/fd ]] || ln -s /proc/self/fd "$root/dev/fd"
if ! pasted "$setup"; then
    fail "the README's set-up line fails on Debian $release:"$'\n'"$(tail -n 20 "$scratch/pasted")"
elif ! pasted "$build" || [[ $(tail -n 1 "$scratch/pasted") != "$(area_of stripsum 7)" ]]; then
    fail "the README's build command fails on Debian $release:"$'\n'"$(tail -n 20 "$scratch/pasted")"
elif ! pasted "$install"; then
    fail "the README's install command fails on Debian $release:"$'\n'"$(tail -n 20 "$scratch/pasted")"
else
    check_programs /usr/bin
    inside man stripsum 2>/dev/null | grep -q 'stripsum-2' || fail "man stripsum shows no page after the README's install"
    # The package tests, there, on what the build there packs.
    built=/root/stripsum/build/release
    mapfile -t objects < <(cd "$root" && find ".$built/stripsum" ".$built/stripsum-2" -name '*.o' | sed 's|^\.||')
    # package.conf is written into that build's folder by its configure,
    # where shellcheck cannot follow it.
    # shellcheck source=/dev/null disable=SC2154 # version, debian_arch and archive_name are package.conf's
    (source "$root$built/packaging/package.conf" && inside /root/stripsum/tests/package_test.sh "$built" \
        --source=/root/stripsum --version="$version" --architecture="$debian_arch" --triple="${archive_name#stripsum-"$version"-}" \
        --bom="$built/packaging/stripsum.cdx.json" -- "${objects[@]}" "$built/console/libconsole.a") \
        >"$scratch/pasted" 2>&1 || fail "the package tests fail on Debian $release:"$'\n'"$(cat "$scratch/pasted")"
    inside apt-get remove -y -q --purge stripsum >/dev/null 2>&1 || fail "apt-get could not remove stripsum"
fi
remove_copy
rm -f "$root"/tmp/stripsum_*.deb

((failures == 0)) && echo "debian: $(basename "$package") and $(basename "$tarball") installed, run and removed on Debian $release;" \
    "the README's set-up line, build and install, and the package tests, pass there"
exit $((failures > 0))
