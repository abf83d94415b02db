#!/usr/bin/env bash
# Makes this machine's CPU's packages again from the release's sources by
# a packager's own commands, as docs/release.md gives them, word for word:
# the Debian package by dpkg-buildpackage in the source tarball unpacked,
# in a path with blanks, the same bytes as the release's; the RPM package
# by rpmbuild --rebuild of the source RPM package, the same in all but its
# header's Cookie, and so the header's size and digests.
#
#   packagers_test.sh RELEASE_DIR VERSION DOCUMENT
set -euo pipefail
release=$(realpath "$1") version=$2 document=$3
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
# The document's command that names WORD.
command_of() { python3 -B "$(dirname "$0")/shown_commands.py" "$document" "$1"; }
debian=$(command_of dpkg-buildpackage) rpm=$(command_of 'rpmbuild --rebuild')
[[ -n $debian && -n $rpm ]] || { echo "$document shows no dpkg-buildpackage or rpmbuild --rebuild command" >&2; exit 1; }

deb=stripsum_${version}_$(dpkg --print-architecture).deb
copy="$scratch/a packager's copy/stripsum-$version"
mkdir -p "$copy"
tar -xzf "$release/stripsum-$version.tar.gz" -C "$copy" --strip-components=1
if (cd "$copy" && bash -euo pipefail -c "$debian") >"$scratch/deb.log" 2>&1; then
    cmp -s "$copy/../$deb" "$release/$deb" ||
        fail "dpkg-buildpackage makes another $deb:"$'\n'"$(diffoscope --text - "$copy/../$deb" "$release/$deb" 2>&1 | head -n 40)"
else
    fail "dpkg-buildpackage fails:"$'\n'"$(tail -n 30 "$scratch/deb.log")"
fi

# rpmbuild works in ~/rpmbuild: a home of the test's.
rpm_package=stripsum-$version-1.$(rpm --eval '%{_target_cpu}').rpm
mkdir "$scratch/home"
cp "$release/stripsum-$version-1.src.rpm" "$scratch/home/"
# Every tag of the header, the payload's digest and each file's digest,
# time and mode among them.
header() { rpm -qp --xml "$1" | python3 -c 'import re, sys
print(re.sub(r"  <rpmTag name=\"(Cookie|Sigsize|Sigmd5|Sha1header|Sha256header)\">.*?</rpmTag>\n", "", sys.stdin.read(), flags=re.S))'; }
if (cd "$scratch/home" && HOME=$scratch/home bash -euo pipefail -c "$rpm") >"$scratch/rpm.log" 2>&1; then
    rebuilt=$(find "$scratch/home/rpmbuild/RPMS" -name "$rpm_package")
    [[ -n $rebuilt ]] || fail "rpmbuild --rebuild makes no $rpm_package"
    [[ -z $rebuilt ]] || diff <(header "$rebuilt") <(header "$release/$rpm_package") >"$scratch/rpm.diff" ||
        fail "rpmbuild --rebuild makes another $rpm_package:"$'\n'"$(head -n 40 "$scratch/rpm.diff")"
else
    fail "rpmbuild --rebuild fails:"$'\n'"$(tail -n 30 "$scratch/rpm.log")"
fi
((failures == 0)) && echo "packagers ok: $deb the same, $rpm_package the same but for its Cookie"
exit $((failures > 0))
