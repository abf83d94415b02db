#!/usr/bin/env bash
# Checks a release folder: it holds, for each target, its packages (a
# .deb, a tarball and an .rpm for each CPU, the ZIP for Windows, the
# tarball and the web page for WASI), the bill
# of materials and SHA256SUMS, which names every other file once and which
# `sha256sum -c` accepts; each package is the same, byte for byte, as the
# one cpack makes in that target's own build; and a signature, where there
# is one, checks with the key beside it.
#
#   release_test.sh SOURCE_DIR RELEASE_DIR VERSION TARGET...
set -euo pipefail
source_dir=$1 release=$2 version=$3
shift 3
source "$(dirname "$0")/checks.sh"
host=$(dpkg --print-architecture)
expected=("stripsum-$version.cdx.json" SHA256SUMS)
for target in "$@"; do
    preset=release-$target
    [[ $target == "$host" ]] && preset=release
    build=$source_dir/build/$preset
    if [[ $target == windows-x64 ]]; then
        generators=ZIP
    elif [[ $target == wasi ]]; then
        generators=TGZ
        expected+=("stripsum-$version.html")
        cmp -s "$build/web/stripsum.html" "$release/stripsum-$version.html" ||
            fail "stripsum-$version.html differs from the page built in $build"
    else
        generators="DEB;TGZ;RPM"
    fi
    (cd "$build" && cpack -G "$generators" -B "$scratch/$target" >/dev/null)
    for package in "$scratch/$target"/*.{deb,tar.gz,rpm,zip}; do
        [[ -f $package ]] || continue
        name=$(basename "$package")
        expected+=("$name")
        cmp -s "$package" "$release/$name" || fail "$name differs from what cpack makes in $build"
    done
done
[[ -f $release/SHA256SUMS.minisig ]] && expected+=(SHA256SUMS.minisig "stripsum-$version.pub")

actual=$(cd "$release" && ls | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || fail "the release holds:"$'\n'"$actual"$'\n'"where it should hold:"$'\n'"$wanted"
(cd "$release" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"
listed=$(awk '{ print $2 }' "$release/SHA256SUMS" | sort)
unlisted=$(printf '%s\n' "${expected[@]}" | grep -vE '^SHA256SUMS|\.pub$' | sort | comm -23 - <(echo "$listed") || true)
[[ -z $unlisted ]] || fail "SHA256SUMS does not name: $unlisted"
if [[ -f $release/SHA256SUMS.minisig ]]; then
    minisign -V -q -p "$release/stripsum-$version.pub" -m "$release/SHA256SUMS" || fail "the signature does not check"
fi

((failures == 0)) && echo "release ok: ${#expected[@]} files, each package as its target's own cpack makes it"
exit $((failures > 0))
