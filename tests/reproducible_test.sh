#!/usr/bin/env bash
# Builds again from a source tarball under other conditions than the first
# build had, the variations reproducible-builds.org's reprotest applies, and
# checks that the result is the same, byte for byte:
#
#   - another build path, with spaces in it;
#   - TMPDIR on another filesystem: a tmpfs, or a disk where /tmp is one;
#   - umask 077;
#   - another time zone (14 hours east) and locale (fr_CH.UTF-8);
#   - the source tree's folders listed in a shuffled order (disorderfs);
#   - and a later time.
#
#   reproducible_test.sh --release SOURCE_TARBALL RELEASE_DIR DOWNLOADS
#   reproducible_test.sh --target SOURCE_DIR BUILD_DIR PRESET FORMATS [--debug-info]
#
# --release makes the whole release again from the release's own source
# tarball and compares SHA256SUMS, as docs/release.md says to, word for
# word, in a copy of the release, with no network and the files it takes
# from outside in DOWNLOADS (the release build's own folder of them), as
# docs/release.md says to; and nothing it writes may land in the source
# tree outside build/.  With no downloads at all it must stop at its start,
# naming every file it lacks.  --target makes a source tarball of
# SOURCE_DIR, builds the programs from it with the preset that made
# BUILD_DIR (for release-cross, with the environment's STRIPSUM_DEBIAN_ARCH), packs them in FORMATS (packaging/package.sh's, separated by
# commas: deb,tarball) and compares both with BUILD_DIR's own.  With --debug-info the
# programs are also built with debug information, from the tree and from
# the copy, and compared: debug information records source folders, so a
# path leaking into what is built shows there, while the release build
# records none.
set -euo pipefail
mode=$1
shift
here=$(dirname "$(realpath "$0")")
scratch=$(mktemp -d)
unpacked=$scratch/unpacked
other_tmp=
# The kernel may let go of the files a build closed on the copy a moment
# after its processes have ended, and until then the copy cannot be
# unmounted: try for a while, then detach it lazily, so that removing the
# scratch folder never goes into the mounted copy.
cleanup() {
    if [[ -n ${copy-} ]] && mountpoint -q "$copy"; then
        for _ in {1..50}; do
            fusermount -u "$copy" 2>/dev/null && break
            sleep 0.2
        done
        if mountpoint -q "$copy"; then
            fusermount -uz "$copy" 2>/dev/null || true
        fi
    fi
    rm -rf "$scratch" ${other_tmp:+"$other_tmp"}
}
trap cleanup EXIT
trap "exit 1" TERM INT HUP

if [[ $mode == --target ]]; then
    source_dir=$1 build_dir=$2 preset=$3 formats=${4//,/ } debug_info=${5-}
    tarball=$scratch/source.tar.gz
    "$here/../packaging/source-tarball.sh" "$source_dir" copy 0 "$tarball"
    where="$scratch/another place"
    copy="$where/copy of the tree"
else
    tarball=$1 release=$2 downloads=$3
    where="$scratch/another place/the release"
    copy="$where/$(tar -tzf "$tarball" | sed -n '1s|/.*||p')"
    mkdir -p "$where"
    cp -r "$release"/. "$where"
fi

# The variations, and a build under them.
if [[ $(stat -f -c %T "${TMPDIR:-/tmp}") == tmpfs ]]; then
    other_tmp=$unpacked.tmp  # on the disk this test's own scratch folder is on, unless that is a tmpfs too
    [[ $(stat -f -c %T "$scratch") != tmpfs ]] || other_tmp=$here/../build/reproducible-tmp.$$
else
    other_tmp=$(mktemp -d /dev/shm/stripsum-reproducible.XXXXXX)
    [[ $(stat -f -c %T "$other_tmp") == tmpfs ]] || { echo "reproducible: /dev/shm is not a tmpfs" >&2; exit 1; }
fi
mkdir -p "$other_tmp"
locales=$scratch/locales
mkdir -p "$locales"
localedef -i fr_CH -f UTF-8 "$locales/fr_CH.UTF-8" ||
    { echo "reproducible: localedef cannot build fr_CH.UTF-8 (apt-get install locales)" >&2; exit 1; }
# An environment built from nothing, as a stock shell's, so that no
# variable of this machine's (PYTHONDONTWRITEBYTECODE, a PATH to other
# tools, ...) can hide a difference.
varied() {
    (
        umask 077
        exec env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TMPDIR="$other_tmp" TZ=GMT-14 \
            LOCPATH="$locales" LC_ALL=fr_CH.UTF-8 LANG=fr_CH.UTF-8 \
            ${STRIPSUM_DEBIAN_ARCH:+STRIPSUM_DEBIAN_ARCH="$STRIPSUM_DEBIAN_ARCH"} "$@"
    )
}

mkdir -p "$unpacked" "$copy"
# Unpacked with the time of unpacking: the tree is newer than anything built from it.
tar --touch -xzf "$tarball" -C "$unpacked" --strip-components=1
disorderfs --quiet --multi-user=no --shuffle-dirents=yes "$unpacked" "$copy" ||
    { echo "reproducible: disorderfs cannot mount the copy (apt-get install disorderfs)" >&2; exit 1; }
sleep 1  # so that a time of building would differ
echo "reproducible: building again in '$copy', under the variations"

if [[ $mode == --release ]]; then
    documented=$(python3 -c 'import re, sys
print(*[block.strip() for block in re.findall(r"^```sh\n(.*?)^```$", open(sys.argv[1]).read(), re.S | re.M)
        if "--build --preset dist && diff" in block], sep="\n")' "$here/../docs/release.md")
    [[ -n $documented ]] || { echo "docs/release.md shows no command that makes the release again" >&2; exit 1; }
    # With no network: unshared from this machine's, as root can, or as a user in a namespace of its own.
    offline=(unshare -n)
    ((EUID == 0)) || offline=(unshare -rn)
    # From a folder of downloads with nothing in it, the release stops at
    # its start, naming each file it lacks.
    mkdir "$scratch/no downloads"
    if varied STRIPSUM_DOWNLOADS="$scratch/no downloads" "${offline[@]}" \
        cmake -S "$copy" -B "$scratch/no downloads build" --preset dist >"$scratch/log" 2>&1; then
        echo "reproducible: with no network and no downloads, the release's configure went on" >&2
        exit 1
    fi
    grep -q 'The build lacks files it takes from outside' "$scratch/log" ||
        { cat "$scratch/log" >&2; echo "reproducible: the release stops, but not for the files it lacks" >&2; exit 1; }
    for name in $(ls "$downloads"); do
        grep -qF "$name" "$scratch/log" || { cat "$scratch/log" >&2; echo "reproducible: $name is not named" >&2; exit 1; }
    done
    echo "reproducible: with no network and no downloads, the release stops at its start, naming $(ls "$downloads" | wc -l) files"
    cp -r "$downloads" "$scratch/downloads"
    before=$(cd "$unpacked" && find . -path ./build -prune -o -print | LC_ALL=C sort)
    echo "reproducible: with no network, the documented downloads in STRIPSUM_DOWNLOADS: $documented"
    if ! varied STRIPSUM_DOWNLOADS="$scratch/downloads" "${offline[@]}" bash -c "cd \"\$1\" && $documented" documented \
        "$where" >"$scratch/log" 2>&1 || [[ $(tail -n 1 "$scratch/log") != "the same release" ]]; then
        cat "$scratch/log" >&2
        # How a text file that differs does.
        for name in $(cd "$where" && ls ./*.json 2>/dev/null); do
            diff -u "$where/$name" "$copy/build/dist/dist/$name" | head -n 40 >&2 || true
        done
        echo "the release made again from its source tarball differs, or could not be made" >&2
        exit 1
    fi
    after=$(cd "$unpacked" && find . -path ./build -prune -o -print | LC_ALL=C sort)
    [[ $after == "$before" ]] || { diff <(echo "$before") <(echo "$after") >&2 || true;
        echo "reproducible: the release wrote into its source tree, outside build/" >&2; exit 1; }
    echo "reproducible: the same $(wc -l <"$release/SHA256SUMS") files, byte for byte"
    exit 0
fi

programs=()
for program in "$build_dir"/bin/*; do
    programs+=("bin/$(basename "$program")")
done
# shellcheck disable=SC2086 # the formats are words
"$here/../packaging/package.sh" "$build_dir" "$scratch/packages" $formats >/dev/null
varied sh -c 'cd "$3" && cmake --preset "$1" -B build/copy --no-warn-unused-cli -DBUILD_TESTING=OFF &&
    cmake --build build/copy && packaging/package.sh build/copy "$2" $4' varied "$preset" "$scratch/copy-packages" "$copy" "$formats" \
    >"$scratch/log" 2>&1 || { cat "$scratch/log" >&2; exit 1; }

status=0
compared=()
compare() {
    cmp "$1" "$2" || status=1
    compared+=("${1#"$scratch"/}")
}
for program in "${programs[@]}"; do
    compare "$build_dir/$program" "$copy/build/copy/$program"
done
packages=0
for package in "$scratch"/packages/*; do
    [[ -f $package ]] || continue
    compare "$package" "$scratch/copy-packages/$(basename "$package")"
    packages=$((packages + 1))
done
if [[ $debug_info == --debug-info ]]; then
    cmake -S "$source_dir" --preset "$preset" --no-warn-unused-cli -B "$scratch/debug-info" -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS=-g >/dev/null
    cmake --build "$scratch/debug-info" --target stripsum stripsum-2 >/dev/null
    varied sh -c 'cd "$2" && cmake --preset "$1" --no-warn-unused-cli -B build/debug-info -DBUILD_TESTING=OFF \
        -DCMAKE_CXX_FLAGS=-g && cmake --build build/debug-info --target stripsum stripsum-2' varied "$preset" "$copy" \
        >"$scratch/log" 2>&1 ||
        { cat "$scratch/log" >&2; exit 1; }
    for program in "${programs[@]}"; do
        compare "$scratch/debug-info/$program" "$copy/build/debug-info/$program"
    done
fi
read -ra format_list <<<"$formats"
((${#programs[@]} == 2 && packages == ${#format_list[@]})) ||
    { echo "reproducible: compared ${#programs[@]} programs and $packages packages: ${compared[*]}" >&2; exit 1; }
((status == 0)) && echo "reproducible: ${compared[*]}"
exit $status
