#!/usr/bin/env bash
# Makes the whole release again from its own source tarball, by
# docs/release.md's own commands, word for word, under every variation at
# once that could change what it makes, and requires the same SHA256SUMS:
#
#   - with no network, and the files the release takes from outside in the
#     folder docs/release.md says to name in STRIPSUM_DOWNLOADS;
#   - as another user (setpriv), whose home holds a ~/.rpmmacros and a
#     ~/.gitconfig of its own (the quick configure before it runs with HOME
#     unset);
#   - on one CPU (taskset), with the clock 15 years ahead (faketime);
#   - Turkish case rules in Latin-5 for characters (tr_TR.ISO-8859-9) and
#     Latin-1 for the rest (fr_FR.ISO-8859-1), and another time zone;
#   - umask 077;
#   - TMPDIR on another filesystem, a tmpfs, or a disk where /tmp is one;
#   - a build path of 200 characters with spaces in it;
#   - the source's folders listed in a shuffled order (disorderfs);
#   - an environment made from nothing but a stock PATH and what a builder's
#     may hold that would change a package: CXXFLAGS, LDFLAGS,
#     DEB_BUILD_OPTIONS, DPKG_DEB_COMPRESSOR_TYPE, ZIPOPT, GZIP, TAR_OPTIONS,
#     each of which would change a package if a tool took it.
#
# Nothing it writes may land in the source tree outside build/.  With no
# downloads at all it must stop at its start, naming every file it lacks.
# Any file that differs, diffoscope shows how.
#
#   reproducible_test.sh SOURCE_TARBALL RELEASE_DIR DOWNLOADS
set -euo pipefail
tarball=$(realpath "$1") release=$(realpath "$2") downloads=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
chmod 755 "$scratch"
user='' other_tmp='' copy=''
# The kernel may let go of the files a build closed on the copy a moment
# after its processes have ended, and until then the copy cannot be
# unmounted: try for a while, then detach it lazily, so that removing the
# scratch folder never goes into the mounted copy.
cleanup() {
    if [[ -n $copy ]] && mountpoint -q "$copy"; then
        for _ in {1..50}; do
            fusermount -u "$copy" 2>/dev/null && break
            sleep 0.2
        done
        if mountpoint -q "$copy"; then
            fusermount -uz "$copy" 2>/dev/null || true
        fi
    fi
    rm -rf "$scratch" ${other_tmp:+"$other_tmp"}
    [[ -z $user ]] || userdel "$user" 2>/dev/null || true
}
trap cleanup EXIT
trap "exit 1" TERM INT HUP
fail() { echo "reproducible: $*" >&2; exit 1; }

documented=$(python3 -B "$here/shown_commands.py" "$here/../docs/release.md" "--build --preset dist && diff")
[[ -n $documented ]] || fail "docs/release.md shows no command that makes the release again"

# The release as a user downloads it, in a folder 200 characters from the root, spaces in its name.
long="$scratch/another place"
while ((${#long} < 180)); do long+="/a folder with spaces"; done
where="${long:0:188}/the release"
mkdir -p "$where"
cp -r "$release"/. "$where"
copy=$where/$(tar -tzf "$tarball" | sed -n '1s|/.*||p')
unpacked=$scratch/unpacked
mkdir -p "$unpacked" "$copy"
# Unpacked with the time of unpacking: the tree is newer than anything built from it.
tar --touch -xzf "$tarball" -C "$unpacked" --strip-components=1
cp -r "$downloads" "$scratch/downloads"

# TMPDIR on another filesystem than /tmp's.
if [[ $(stat -f -c %T "${TMPDIR:-/tmp}") == tmpfs ]]; then
    other_tmp=$scratch/tmp
    [[ $(stat -f -c %T "$scratch") != tmpfs ]] || other_tmp=$here/../build/reproducible-tmp.$$
else
    other_tmp=$(mktemp -d /dev/shm/stripsum-reproducible.XXXXXX)
    [[ $(stat -f -c %T "$other_tmp") == tmpfs ]] || fail "/dev/shm is not a tmpfs"
fi
mkdir -p "$other_tmp"
locales=$scratch/locales
mkdir -p "$locales"
for locale in tr_TR:ISO-8859-9 fr_FR:ISO-8859-1; do
    localedef -i "${locale%:*}" -f "${locale#*:}" "$locales/${locale%:*}.${locale#*:}" ||
        fail "localedef cannot build ${locale%:*}.${locale#*:} (apt-get install locales)"
done

# Another user, whose home holds settings rpmbuild and git would take; only root can switch to one.
as_user=()
home=$scratch/home
mkdir -p "$home"
printf '%s\n' '%distribution Another' '%_buildhost elsewhere' '%_binary_payload w1.xzdio' >"$home/.rpmmacros"
printf '%s\n' '[core]' '	autocrlf = true' '[tar]' '	umask = user' >"$home/.gitconfig"
if ((EUID == 0)); then
    user=stripsum-rebuild-$$
    useradd --system --user-group --home-dir "$home" --shell /bin/sh "$user"
    chown -R "$user:" "$scratch" "$other_tmp"
    as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
    offline=(unshare -n)
else
    echo "reproducible: not run as another user, which only root can switch to"
    offline=(unshare -rn)
fi
disorderfs --quiet --multi-user=yes --shuffle-dirents=yes "$unpacked" "$copy" ||
    fail "disorderfs cannot mount the copy (apt-get install disorderfs)"

# Under every variation at once.
varied() {
    "${offline[@]}" "${as_user[@]}" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TMPDIR="$other_tmp" TZ=GMT-14 LOCPATH="$locales" LANG=fr_FR.ISO-8859-1 LC_CTYPE=tr_TR.ISO-8859-9 \
        CXXFLAGS="-fno-omit-frame-pointer -O0" LDFLAGS=-Wl,--build-id=sha1 DEB_BUILD_OPTIONS="nostrip noopt" \
        DPKG_DEB_COMPRESSOR_TYPE=gzip ZIPOPT=-D GZIP=--rsyncable TAR_OPTIONS=--owner=1 "$@"
}

# From a folder of downloads with nothing in it, the release stops at its
# start, naming each file it lacks; with HOME unset, as the rest of the
# variations have it.
mkdir "$scratch/no downloads"
if varied STRIPSUM_DOWNLOADS="$scratch/no downloads" STRIPSUM_SOURCE_TARBALL="$where/${tarball##*/}" \
    cmake -S "$copy" -B "$scratch/no downloads build" --preset dist >"$scratch/log" 2>&1; then
    fail "with no network and no downloads, the release's configure went on"
fi
grep -q 'The build lacks files it takes from outside' "$scratch/log" ||
    { cat "$scratch/log" >&2; fail "the release stops, but not for the files it lacks"; }
for name in "$downloads"/*; do
    grep -qF "$(basename "$name")" "$scratch/log" || { cat "$scratch/log" >&2; fail "$(basename "$name") is not named"; }
done
echo "reproducible: with no network and no downloads, the release stops at its start, naming each file"

before=$(cd "$unpacked" && find . -path ./build -prune -o -print | LC_ALL=C sort)
echo "reproducible: in '$where', with no network, as another user with settings of its own, on one CPU, 15 years" \
    "ahead, in Latin-1 and Latin-5 with Turkish case rules, umask 077, TMPDIR on another filesystem, the folders" \
    "shuffled and the builder's variables set, the documented commands: $documented"
sleep 1  # so that a time of building would differ
if ! varied HOME="$home" STRIPSUM_DOWNLOADS="$scratch/downloads" faketime -f +15y taskset -c 0 \
    bash -c "umask 077 && cd \"\$1\" && $documented" documented "$where" >"$scratch/log" 2>&1 ||
    [[ $(tail -n 1 "$scratch/log") != "the same release" ]]; then
    tail -n 60 "$scratch/log" >&2
    # How each file that differs does.
    differing=$(diff <(cd "$release" && sha256sum -- *) <(cd "$copy/build/dist/dist" && sha256sum -- *) |
        sed -n 's/^[<>] [0-9a-f]*  //p' | sort -u || true)
    for name in $differing; do
        if [[ -f $release/$name && -f $copy/build/dist/dist/$name ]]; then
            diffoscope --text - "$release/$name" "$copy/build/dist/dist/$name" 2>&1 | head -n 80 >&2 || true
        fi
    done
    fail "the release made again from its source tarball differs, or could not be made"
fi
after=$(cd "$unpacked" && find . -path ./build -prune -o -print | LC_ALL=C sort)
[[ $after == "$before" ]] || { diff <(echo "$before") <(echo "$after") >&2 || true;
    fail "the release wrote into its source tree, outside build/"; }
echo "reproducible: the same $(wc -l <"$release/SHA256SUMS") files, byte for byte"
