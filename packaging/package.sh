#!/usr/bin/env bash
# Makes the packages of a build with the tools each format has: the Debian
# package with dpkg-gencontrol and dpkg-deb, the RPM package with rpmbuild
# from packaging/rpm-build.in, the tarball with GNU tar and gzip, the ZIP
# with Info-ZIP's zip.  Each packs what the build installs, stripped,
# staged in a folder of its own with the modes a package gives whatever the
# umask (folders and programs 0755, the rest 0644) and every time the
# release's, so that the same build packs the same bytes anywhere.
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
source "$build/packaging/package.conf"
(($# > 0)) || set -- "${formats[@]}"
here=$(dirname "$(realpath "$0")")
# A SOURCE_DATE_EPOCH other than the configured one stops the install.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$release_time}
unset DESTDIR

# rpmbuild cannot work in a path with a blank: the staging folder is made
# where there is none.
work_parent=${TMPDIR:-/tmp}
[[ $work_parent != *[[:space:]]* ]] || work_parent=/tmp
work=$(mktemp -d "$work_parent/stripsum-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Installs the build under PREFIX in STAGE (none: PREFIX itself), stripped,
# as a package holds it.
stage() {
    local stage=$1 prefix=$2
    shift 2
    DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip "$@" >"$work/install.log" ||
        { cat "$work/install.log" >&2; return 1; }
}
# Folders and programs 0755, the rest 0644, every time the release's.
settle() {
    chmod -R u+rwX,go+rX,go-w "$1"
    find "$1" -exec touch --no-dereference --date="@$release_time" {} +
}

made=()
for format in "$@"; do
    case $format in
    deb)
        name=stripsum_${version}_$debian_arch.deb
        root=$work/deb
        stage "$root" /usr
        stage "$root" /usr --component debian
        mkdir "$root/DEBIAN"
        settle "$root"
        # The control file, from the programs' needs of the system, read off
        # them, and the sources of what the link put into them; the tools
        # work where a source package's debian/ folder is.
        mkdir -p "$work/debian"
        cp "$build/packaging/debian-control" "$work/debian/control"
        cp "$build/packaging/changelog" "$work/debian/changelog"
        static_built_using=$("$python3" -B "$here/bom.py" static-built-using "$bom")
        echo "misc:Static-Built-Using=$static_built_using" >"$work/debian/substvars"
        programs=("$root"/usr/bin/*)
        (cd "$work" && export DEB_HOST_ARCH=$debian_arch &&
            dpkg-shlibdeps "${programs[@]/#/-e}" 2>"$work/shlibdeps.log" &&
            # Static programs need no library: nothing for the field.
            { grep -q '^shlibs:Depends=' debian/substvars || echo 'shlibs:Depends=' >>debian/substvars; } &&
            dpkg-gencontrol -P"$root") || { cat "$work/shlibdeps.log" >&2; exit 1; }
        dpkg-deb --root-owner-group --build "$root" "$work/$name" >/dev/null
        ;;
    rpm)
        name=stripsum-$version-1.$rpm_arch.rpm
        stage "$work/rpm-root" /usr
        settle "$work/rpm-root"
        cp "$build/packaging/rpm-changelog" "$work/rpm-changelog"
        licence=$("$python3" -B "$here/bom.py" licence "$bom")
        # rpm keeps a database where HOME says, or, with none, where it is
        # run: one of the work folder's own keeps it out of the source tree.
        (cd "$work" && rpmbuild -bb --quiet --target "$rpm_arch" --define "_dbpath $work/rpmdb" \
            --define "_topdir $work/rpmbuild" --define "_rpmdir $work" \
            --define "_rpmfilename %%{NAME}-%%{VERSION}-%%{RELEASE}.%%{ARCH}.rpm" \
            --define "stripsum_root $work/rpm-root" --define "stripsum_changelog $work/rpm-changelog" \
            --define "stripsum_licence $licence" \
            "$build/packaging/rpm-build") >"$work/rpmbuild.log" 2>&1 ||
            { cat "$work/rpmbuild.log" >&2; exit 1; }
        ;;
    tarball | zip)
        folder=$work/$format
        stage "" "$folder/$archive_name"
        settle "$folder"
        if [[ $format == tarball ]]; then
            name=$archive_name.tar.gz
            commit=$("$here/commit.sh" "$source_dir")
            tar --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$release_time" --format=pax \
                --pax-option="globexthdr.name=pax_global_header,globexthdr.mtime=$release_time,exthdr.name=%d/PaxHeaders/%f" \
                --pax-option="exthdr.mtime=$release_time,delete=atime,delete=ctime" \
                --pax-option="comment=stripsum $version at commit $commit" \
                -C "$folder" -cf - "$archive_name" | gzip -9n >"$work/$name"
        else
            name=$archive_name.zip
            # A ZIP's times are local ones: in UTC they are the release's.
            (cd "$folder" && find "$archive_name" | LC_ALL=C sort | TZ=UTC0 zip -X -9 -q -@ "$work/$name")
        fi
        ;;
    *)
        echo "package: no format '$format': deb, rpm, tarball or zip" >&2
        exit 2
        ;;
    esac
    mv "$work/$name" "$output/$name"
    made+=("$name")
done
echo "package: ${made[*]} in $output"
