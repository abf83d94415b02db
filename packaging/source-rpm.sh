#!/usr/bin/env bash
# Makes the source RPM package of a release with rpmbuild: the recipe
# (packaging/rpm-recipe.py) and the source tarball it builds from, in an
# environment of the release's own (own-environment.sh), the same bytes
# wherever and by whomever it is made.
#
#   source-rpm.sh RECIPE SOURCE_TARBALL SECONDS OUTPUT_DIR
set -euo pipefail
recipe=$(realpath "$1") tarball=$(realpath "$2") release_time=$3 output=$(realpath "$4")
work=$(mktemp -d "/tmp/stripsum-source-rpm.XXXXXX")
trap 'rm -rf "$work"' EXIT
here=$(dirname "$(realpath "$0")")
# shellcheck source=own-environment.sh
source "$here/own-environment.sh"
mkdir "$work/sources"
cp "$tarball" "$work/sources/"
# rpmlint finds the recipe in a source RPM by the name rpm gives such a
# file, the package's name with .spec after it, and checks nothing of it
# under any other.
cp "$recipe" "$work/sources/stripsum.spec"
# The package records its files' times, modes and owners: the release's
# time, 0644 whatever the umask, and root, whoever makes it (fakeroot).  The
# recipe, as rpmbuild expands it, goes in too: the folders it names are the
# same wherever this runs, and need not exist.
chmod 0644 "$work/sources/"*
touch --date="@$release_time" "$work/sources/"*
# For no CPU in particular: the recipe's licence is then the source's own.
(cd "$work/sources" && own_environment fakeroot rpmbuild -bs --quiet --target noarch --define "_topdir /usr/src/stripsum" \
    --define "_sourcedir ." --define "_srcrpmdir $output" --define "_dbpath $work/rpmdb" \
    stripsum.spec) >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
