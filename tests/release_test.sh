#!/usr/bin/env bash
# Checks a release folder: it holds what cmake/targets.cmake says each
# target ships (its packages, and for WASI the web page on its own), the
# source tarball, the bill of materials and SHA256SUMS, which names every
# other file once and which `sha256sum -c` accepts; each package is the
# same, byte for byte, as the one package.sh makes in that target's own
# build; the source tarball names the commit the bill of materials names,
# in COMMIT and, for git get-tar-commit-id, in its header; and no
# public key travels with the files it would check.
#
#   release_test.sh SOURCE_DIR BUILDS_DIR RELEASE_DIR VERSION TARGET:FOLDER:FORMAT,...
#
# BUILDS_DIR holds the build of each target, in the folder cmake/targets.cmake names for it.
set -euo pipefail
source_dir=$1 builds=$2 release=$3 version=$4
shift 4
source "$(dirname "$0")/checks.sh"
expected=("stripsum-$version.cdx.json" "stripsum-$version.tar.gz" "stripsum-$version.buildinfo" SHA256SUMS)
for described in "$@"; do
    IFS=: read -r target folder ships <<<"$described"
    build=$builds/$folder
    formats=()
    for format in ${ships//,/ }; do
        if [[ $format == page ]]; then
            expected+=("stripsum-$version-page.html")
            cmp -s "$build/web/stripsum-page.html" "$release/stripsum-$version-page.html" ||
                fail "stripsum-$version-page.html differs from the page built in $build"
        else
            formats+=("$format")
        fi
    done
    "$source_dir/packaging/package.sh" "$build" "$scratch/$target" "${formats[@]}" >/dev/null
    made=0
    for package in "$scratch/$target"/*.{deb,tar.gz,rpm,zip}; do
        [[ -f $package ]] || continue
        name=$(basename "$package")
        expected+=("$name")
        made=$((made + 1))
        cmp -s "$package" "$release/$name" || fail "$name differs from what package.sh makes in $build"
    done
    ((made == ${#formats[@]})) || fail "$target ships ${formats[*]}, but package.sh made $made packages"
done
[[ -f $release/SHA256SUMS.minisig ]] && expected+=(SHA256SUMS.minisig)
for tool in clang-14 lld-14 cmake dpkg-dev rpm python3 nodejs; do
    grep -q "^ $tool[: ]" "$release/stripsum-$version.buildinfo" ||
        fail "stripsum-$version.buildinfo does not name the version of $tool"
done

actual=$(cd "$release" && ls | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || fail "the release holds:"$'\n'"$actual"$'\n'"where it should hold:"$'\n'"$wanted"
(cd "$release" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"
listed=$(cut -d ' ' -f 3- "$release/SHA256SUMS" | sort)
unlisted=$(printf '%s\n' "${expected[@]}" | grep -vE '^SHA256SUMS' | sort | comm -23 - <(echo "$listed") || true)
[[ -z $unlisted ]] || fail "SHA256SUMS does not name: $unlisted"

# The commit: recorded in the source tarball, in its header, and in the bill of materials.
commit=$(tar -xzOf "$release/stripsum-$version.tar.gz" "stripsum-$version/COMMIT")
[[ $commit =~ ^[0-9a-f]{40}(-dirty)?$ ]] || fail "the source tarball's COMMIT is '$commit', not a commit"
if [[ $commit != *-dirty ]]; then
    header=$(gzip -dc "$release/stripsum-$version.tar.gz" | git get-tar-commit-id || true)
    [[ $header == "$commit" ]] || fail "git get-tar-commit-id reads '$header' from the source tarball, not $commit"
fi
grep -q "\"uid\": \"$commit\"" "$release/stripsum-$version.cdx.json" || fail "the bill of materials does not name commit $commit"

((failures == 0)) && echo "release ok: ${#expected[@]} files, each package as package.sh makes it from its target's build, commit $commit"
exit $((failures > 0))
