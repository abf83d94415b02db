#!/usr/bin/env bash
# Makes the packages of a build, each with the tool its format has, from
# what the build installs: the Debian package with dpkg-buildpackage and
# debhelper (debian/, beside it its .changes and .buildinfo), the RPM
# package with rpmbuild (packaging/stripsum.rpm.in), the tarball with GNU
# tar and gzip, the ZIP with Info-ZIP's zip.  Each runs in an environment
# of the release's own (own-environment.sh), so that nothing of the
# caller's changes what it makes.
#
#   package.sh BUILD_DIR OUTPUT_DIR [FORMAT...]
#
# FORMAT is deb, rpm, tarball or zip; without one, every format the build
# ships (BUILD_DIR/packaging/package.conf, written by its configure).  The
# tarball names in its header the commit the source is at (commit.sh); a
# tree whose commit cannot be known packs all the same, naming it
# "unknown".  A package that cannot be finished is not left behind.
set -euo pipefail
build=$(realpath "$1")
mkdir -p "$2"
output=$(realpath "$2")
shift 2
# shellcheck source=/dev/null # written into the build folder by its configure
source "$build/packaging/package.conf"
# What package.conf sets, named for shellcheck, which cannot follow it.
declare formats version release_time bound debian_arch rpm_arch archive_name source_dir bom python3
(($# > 0)) || set -- "${formats[@]}"
here=$(dirname "$(realpath "$0")")
# rpmbuild cannot work in a path with a blank: the work folder is made
# where there is none.
work_parent=${TMPDIR:-/tmp}
[[ $work_parent != *[[:space:]]* ]] || work_parent=/tmp
work=$(mktemp -d "$work_parent/stripsum-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=own-environment.sh
source "$here/own-environment.sh"

# Installs the build under PREFIX in STAGE (none: PREFIX itself), stripped,
# with the modes a package gives, folders and programs 0755 and the rest
# 0644, and every time the release's.
stage() {
    local stage=$1 prefix=$2
    own_environment DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" ||
        { cat "$work/install.log" >&2; return 1; }
    chmod -R u+rwX,go+rX,go-w "$stage$prefix"
    find "$stage$prefix" -exec touch --no-dereference --date="@$release_time" {} +
}

made=()
for format in "$@"; do
    case $format in
    deb)
        # debian/ with the changelog the build made from CHANGELOG.md; the
        # rules take the programs from this build, so that what the build
        # needed, it had: only debhelper is needed besides.
        tree=$work/deb/stripsum-$version
        mkdir -p "$tree"
        cp -r "$source_dir/debian" "$tree/debian"
        cp "$build/packaging/changelog" "$tree/debian/changelog"
        (cd "$tree" && own_environment STRIPSUM_SOURCE_DIR="$source_dir" STRIPSUM_BUILD="$build" STRIPSUM_BOM="$bom" \
            dpkg-buildpackage --build=any --no-sign --no-check-builddeps --host-arch="$debian_arch") >"$work/deb.log" 2>&1 ||
            { cat "$work/deb.log" >&2; exit 1; }
        made_in=$work/deb
        names=("stripsum_${version}_$debian_arch."{deb,changes,buildinfo})
        ;;
    rpm)
        "$python3" -B "$here/rpm-recipe.py" "$here/stripsum.rpm.in" "$source_dir" "$version" "$bound" \
            "$build/packaging/rpm-changelog" "$rpm_arch:$debian_arch=$bom" >"$work/stripsum.rpm"
        # rpm keeps a database where HOME says: one of the work folder's own.
        (cd "$work" && own_environment rpmbuild -bb --quiet --target "$rpm_arch" \
            --define "_topdir $work/rpmbuild" --define "_rpmdir $work" --define "_dbpath $work/rpmdb" \
            --define "_rpmfilename %%{NAME}-%%{VERSION}-%%{RELEASE}.%%{ARCH}.rpm" \
            --define "stripsum_build $build" "$work/stripsum.rpm") >"$work/rpmbuild.log" 2>&1 ||
            { cat "$work/rpmbuild.log" >&2; exit 1; }
        made_in=$work
        names=("stripsum-$version-1.$rpm_arch.rpm")
        ;;
    tarball | zip)
        folder=$work/$format
        stage "" "$folder/$archive_name"
        made_in=$work
        if [[ $format == tarball ]]; then
            names=("$archive_name.tar.gz")
            commit=$("$here/commit.sh" "$source_dir")
            own_environment tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$release_time" --format=pax \
                --pax-option="globexthdr.name=pax_global_header,globexthdr.mtime=$release_time,exthdr.name=%d/PaxHeaders/%f" \
                --pax-option="exthdr.mtime=$release_time,delete=atime,delete=ctime" \
                --pax-option="comment=stripsum $version at commit $commit" \
                -C "$folder" -cf - "$archive_name" | own_environment gzip -9n >"$work/${names[0]}"
        else
            names=("$archive_name.zip")
            # A ZIP's times are local ones: in UTC, as the tools run, they are the release's.
            (cd "$folder" && find "$archive_name" | LC_ALL=C sort |
                own_environment zip -X -9 -q -@ "$work/${names[0]}")
        fi
        ;;
    *)
        echo "package: no format '$format': deb, rpm, tarball or zip" >&2
        exit 2
        ;;
    esac
    for name in "${names[@]}"; do
        mv "$made_in/$name" "$output/$name"
    done
    made+=("${names[@]}")
done
echo "package: ${made[*]} in $output"
