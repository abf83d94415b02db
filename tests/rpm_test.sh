#!/usr/bin/env bash
# Builds the RPM package from a build tree and checks it as a user of
# Fedora, RHEL or openSUSE meets it: rpmlint finds no error or warning (the
# filters in packaging/rpmlint.toml each say why), it is for RPM's name of
# the CPU, it needs no shared library, it cannot be relocated, its licence
# is that of everything in it, as the build's bill of materials states it,
# and it marks the licence and notices as such; then rpm installs it into a
# scratch root with a database of its own, the programs run from there
# (through COMMAND, qemu-user and its options, for another CPU) and print
# the right areas, and rpm removes it again, leaving nothing behind.
#
#   rpm_test.sh BUILD_DIR --version=VERSION --architecture=RPM_ARCH --bom=BILL_OF_MATERIALS
#       --rpmlint-config=FILE [--emulator=COMMAND]
set -euo pipefail
build=$1
shift
emulator=
declare version architecture bom rpmlint_config  # the options without a default (options.sh)
# shellcheck source=options.sh
source "$(dirname "$0")/options.sh"
take_options version architecture bom rpmlint-config emulator -- "$@"
((${#operands[@]} == 0)) || { echo "rpm_test: unexpected ${operands[*]}" >&2; exit 2; }
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"

"$(dirname "$0")/../packaging/package.sh" "$build" "$scratch/out" rpm >/dev/null
package=$scratch/out/stripsum-$version-1.$architecture.rpm
[[ -f $package ]] || { echo "package.sh made no $(basename "$package"); it made: $(ls "$scratch/out")" >&2; exit 1; }

rpmlint -c "$rpmlint_config" "$package" >"$scratch/rpmlint" 2>&1 || true
grep -q ' 0 errors, 0 warnings' "$scratch/rpmlint" || fail "rpmlint:"$'\n'"$(cat "$scratch/rpmlint")"
query() { rpm -qp --queryformat "$1" "$package" 2>/dev/null; }
[[ $(query '%{ARCH}') == "$architecture" ]] || fail "the package is for $(query '%{ARCH}'), not $architecture"
[[ $(query '%{VERSION}') == "$version" ]] || fail "the package is version $(query '%{VERSION}'), not $version"
[[ $(query '%{PREFIXES}') == "(none)" ]] || fail "the package can be relocated: $(query '%{PREFIXES}')"
licence=$(python3 "$(dirname "$0")/../packaging/bom.py" licence "$bom")
[[ $(query '%{LICENSE}') == "$licence" ]] || fail "the package's licence is $(query '%{LICENSE}'), not $licence"
needs=$(rpm -qpR "$package" 2>/dev/null | grep -v '^rpmlib(' || true)
[[ -z $needs ]] || fail "the package needs more than rpm itself: $needs"
rpm -qpL "$package" 2>/dev/null | grep -qx /usr/share/doc/stripsum/copyright ||
    fail "the copyright file, with the notices of what is linked in, is not marked as a licence"

# Installed as a user's rpm -i would, into a root and database of its own;
# for another CPU rpm is told to take the package all the same.
root=$scratch/root
mkdir "$root"
rpm=(rpm --root "$root" --dbpath /var/lib/rpm)
"${rpm[@]}" --initdb
"${rpm[@]}" --install --ignorearch "$package" || fail "rpm could not install $(basename "$package")"
for program_area in "stripsum:$(area_of stripsum 7)" "stripsum-2:$(area_of stripsum-2 7)"; do
    program=$root/usr/bin/${program_area%%:*}
    # shellcheck disable=SC2086 # the emulator's words are meant to split
    [[ $(printf 7 | $emulator "$program") == "${program_area#*:}" ]] ||
        fail "the installed ${program_area%%:*} does not print ${program_area#*:} for 7"
done
[[ -f $root/usr/share/man/man1/stripsum.1.gz && -L $root/usr/share/man/man1/stripsum-2.1.gz ]] ||
    fail "the manual page is not installed under both names"
"${rpm[@]}" --erase stripsum || fail "rpm could not remove stripsum"
left=$(cd "$root" && find . -path ./var -prune -o ! -type d -print)
[[ -z $left ]] || fail "removing the package left files behind: $left"
[[ ! -e $root/usr/share/doc/stripsum ]] || fail "removing the package left /usr/share/doc/stripsum behind"

((failures == 0)) && echo "RPM ok: $(basename "$package"), installed, run and removed"
exit $((failures > 0))
