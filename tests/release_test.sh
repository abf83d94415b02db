#!/usr/bin/env bash
# Checks a release folder: it holds what cmake/targets.cmake says each
# target ships (its packages, and for WASI the web page on its own), the
# source tarball and the source RPM package made from it, the bill of
# materials, SHA256SUMS, which names every file but itself, its signature
# and the record of what made the release, and which `sha256sum -c`
# accepts; each package is the same, byte for byte, as the one package.sh
# makes in that target's own build; the source tarball is what git archive
# gives for the commit it names, in COMMIT and in its header, the one the
# bill of materials names, and made again under a user's git settings,
# GZIP and umask it is the same; the source RPM package holds it, with the
# recipe that gives each CPU's RPM package its licence, and rpmlint passes
# it; the record, a Debian
# .buildinfo, sums every other file and names the Python that ran; and no
# public key travels with the files it would check.
#
#   release_test.sh SOURCE_DIR BUILDS_DIR RELEASE_DIR VERSION TARGET:FOLDER:FORMAT,...
#
# BUILDS_DIR holds the build of each target, in the folder cmake/targets.cmake names for it.
set -euo pipefail
source_dir=$1 builds=$2 release=$3 version=$4
shift 4
source "$(dirname "$0")/checks.sh"
expected=("stripsum-$version.cdx.json" "stripsum-$version.tar.gz" "stripsum-$version-1.src.rpm" "stripsum-$version.buildinfo"
    SHA256SUMS)
rpm_licences=()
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
        [[ $name != *.rpm ]] || rpm_licences+=("$(rpm -qp --queryformat '%{ARCH} %{LICENSE}' "$package" 2>/dev/null)")
    done
    ((made == ${#formats[@]})) || fail "$target ships ${formats[*]}, but package.sh made $made packages"
done
[[ -f $release/SHA256SUMS.minisig ]] && expected+=(SHA256SUMS.minisig)

# The record: a .buildinfo that sums every other file, and names the tools
# that ran, the Python among them, each with its package or its version.
buildinfo=$release/stripsum-$version.buildinfo
for field in Format Source Architecture Version Checksums-Sha256 Build-Tools Installed-Build-Depends Environment; do
    grep -q "^$field:" "$buildinfo" || fail "stripsum-$version.buildinfo has no $field field"
done
summed=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$buildinfo" | awk '{ print $1 "  " $3 }')
(cd "$release" && sha256sum --quiet --strict -c <<<"$summed") || fail "stripsum-$version.buildinfo's checksums are wrong"
in_release() { local file; for file in "$release"/*; do basename "$file"; done | sort; }
[[ $(awk '{ print $2 }' <<<"$summed" | sort) == "$(in_release | grep -vx "stripsum-$version.buildinfo")" ]] ||
    fail "stripsum-$version.buildinfo does not sum every other file of the release"
python=$(grep -h '^PYTHON3:' "$builds"/release*/CMakeCache.txt | sort -u | cut -d= -f2)
grep -q "^ $python" "$buildinfo" || fail "stripsum-$version.buildinfo does not name $python, the Python that ran"
grep -q '^ /usr/bin/dpkg-buildpackage: dpkg-dev ' "$buildinfo" || fail "stripsum-$version.buildinfo does not name dpkg-dev"

actual=$(in_release)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ $actual == "$wanted" ]] || fail "the release holds:"$'\n'"$actual"$'\n'"where it should hold:"$'\n'"$wanted"
(cd "$release" && sha256sum --quiet --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS fails"
listed=$(cut -d ' ' -f 3- "$release/SHA256SUMS" | sort)
should=$(printf '%s\n' "${expected[@]}" | grep -vE '^SHA256SUMS|\.buildinfo$' | sort)
[[ $listed == "$should" ]] || fail "SHA256SUMS names:"$'\n'"$listed"$'\n'"where it should name:"$'\n'"$should"

# The commit: recorded in the source tarball, in its header, and in the bill of materials.
tarball=$release/stripsum-$version.tar.gz
read -r commit tree < <(tar -xzOf "$tarball" "stripsum-$version/COMMIT")
[[ $commit =~ ^[0-9a-f]{40}(-dirty)?$ ]] || fail "the source tarball's COMMIT is '$commit', not a commit"
if [[ $commit != *-dirty ]]; then
    header=$(gzip -dc "$tarball" | git get-tar-commit-id || true)
    [[ $header == "$commit" ]] || fail "git get-tar-commit-id reads '$header' from the source tarball, not $commit"
    # Made where the commit is known, it is what git archive gives for it
    # with git's own settings, and so it is made again under a user's that
    # would change it.
    git_own() { GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null git -c safe.directory="$source_dir" -C "$source_dir" "$@"; }
    if git_own cat-file -e "$commit" 2>/dev/null; then
        git_own archive --format=tar --prefix="stripsum-$version/" "$commit" | env -u GZIP gzip -9n |
            cmp -s - "$tarball" || fail "the source tarball is not what git archive gives for $commit"
        [[ $tree == "$(git_own rev-parse "$commit^{tree}")" ]] || fail "COMMIT names the tree $tree"
        mkdir "$scratch/home"
        printf '[core]\n\tautocrlf = true\n\teol = crlf\n[tar]\n\tumask = 0077\n' >"$scratch/home/.gitconfig"
        if [[ $(git -C "$source_dir" rev-parse HEAD) == "$commit" ]]; then
            (umask 077 && HOME=$scratch/home GZIP=-1 TZ=Pacific/Chatham \
                "$source_dir/packaging/source-tarball.sh" "$source_dir" "$version" "$scratch/again.tar.gz")
            cmp -s "$scratch/again.tar.gz" "$tarball" ||
                fail "the source tarball differs when made under a git configuration, GZIP and umask of a user's"
        fi
    fi
fi
grep -q "\"uid\": \"$commit\"" "$release/stripsum-$version.cdx.json" || fail "the bill of materials does not name commit $commit"

# The source RPM package: the source tarball and the recipe, whose licence
# for each CPU is that CPU's RPM package's.
srpm=$release/stripsum-$version-1.src.rpm
[[ $(rpm -qpl "$srpm" 2>/dev/null | sort) == "stripsum-$version.tar.gz"$'\n'"stripsum.spec" ]] ||
    fail "$(basename "$srpm") holds $(rpm -qpl "$srpm" 2>/dev/null | tr '\n' ' ')"
mkdir "$scratch/srpm"
(cd "$scratch/srpm" && rpm2cpio "$srpm" | cpio -idm --quiet)
cmp -s "$scratch/srpm/stripsum-$version.tar.gz" "$tarball" || fail "$(basename "$srpm") holds another source tarball"
for arch_licence in "${rpm_licences[@]}"; do
    grep -qzF $'%ifarch '"${arch_licence%% *}"$'\nLicense:        '"${arch_licence#* }" "$scratch/srpm/stripsum.spec" ||
        fail "the recipe does not give ${arch_licence%% *} the licence its RPM package has, ${arch_licence#* }"
done
((${#rpm_licences[@]} > 0)) || fail "the release has no RPM package"
rpmlint -c "$source_dir/packaging/rpmlint.toml" "$srpm" >"$scratch/rpmlint" 2>&1 || true
grep -q ' 0 errors, 0 warnings' "$scratch/rpmlint" || fail "rpmlint $(basename "$srpm"):"$'\n'"$(cat "$scratch/rpmlint")"

((failures == 0)) && echo "release ok: ${#expected[@]} files, each package as package.sh makes it from its target's build, commit $commit"
exit $((failures > 0))
