#!/usr/bin/env bash
# Checks a release folder: it holds what cmake/targets.cmake says each
# target ships (its packages, and for WASI the web page on its own), the
# source tarball, the bill of materials and SHA256SUMS, which names every
# other file once and which `sha256sum -c` accepts; each package is the
# same, byte for byte, as the one cpack makes in that target's own build;
# the source tarball names the commit the bill of materials names; and no
# public key travels with the files it would check.
#
#   release_test.sh SOURCE_DIR RELEASE_DIR VERSION TARGET:PRESET:GENERATOR,...
set -euo pipefail
source_dir=$1 release=$2 version=$3
shift 3
source "$(dirname "$0")/checks.sh"
expected=("stripsum-$version.cdx.json" "stripsum-$version.tar.gz" SHA256SUMS)
for described in "$@"; do
    IFS=: read -r target preset ships <<<"$described"
    build=$source_dir/build/$preset
    generators=()
    for generator in ${ships//,/ }; do
        if [[ $generator == HTML ]]; then
            expected+=("stripsum-$version-page.html")
            cmp -s "$build/web/stripsum-page.html" "$release/stripsum-$version-page.html" ||
                fail "stripsum-$version-page.html differs from the page built in $build"
        else
            generators+=("$generator")
        fi
    done
    (cd "$build" && cpack -G "$(IFS=';'; echo "${generators[*]}")" -B "$scratch/$target" >/dev/null)
    made=0
    for package in "$scratch/$target"/*.{deb,tar.gz,rpm,zip}; do
        [[ -f $package ]] || continue
        name=$(basename "$package")
        expected+=("$name")
        made=$((made + 1))
        cmp -s "$package" "$release/$name" || fail "$name differs from what cpack makes in $build"
    done
    ((made == ${#generators[@]})) || fail "$target ships ${generators[*]}, but cpack made $made packages"
done
[[ -f $release/SHA256SUMS.minisig ]] && expected+=(SHA256SUMS.minisig)

actual=$(cd "$release" && ls | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || fail "the release holds:"$'\n'"$actual"$'\n'"where it should hold:"$'\n'"$wanted"
(cd "$release" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"
listed=$(cut -d ' ' -f 3- "$release/SHA256SUMS" | sort)
unlisted=$(printf '%s\n' "${expected[@]}" | grep -vE '^SHA256SUMS' | sort | comm -23 - <(echo "$listed") || true)
[[ -z $unlisted ]] || fail "SHA256SUMS does not name: $unlisted"

# The commit: recorded in the source tarball, in its header, and in the bill of materials.
commit=$(tar -xzOf "$release/stripsum-$version.tar.gz" "stripsum-$version/COMMIT")
[[ $commit =~ ^[0-9a-f]{40}(-dirty|-unchecked)?$ ]] || fail "the source tarball's COMMIT is '$commit', not a commit"
python3 -c 'import sys, tarfile; sys.exit(tarfile.open(sys.argv[1]).pax_headers.get("comment") != sys.argv[2])' \
    "$release/stripsum-$version.tar.gz" "stripsum $version, commit $commit" ||
    fail "the source tarball's header does not name commit $commit"
grep -q "\"uid\": \"$commit\"" "$release/stripsum-$version.cdx.json" || fail "the bill of materials does not name commit $commit"

((failures == 0)) && echo "release ok: ${#expected[@]} files, each package as its target's own cpack makes it, commit $commit"
exit $((failures > 0))
