#!/usr/bin/env bash
# The other Debian release as the machine that tests: Debian 13 on a
# Debian 12 machine, Debian 12 on a Debian 13 one.  In a minimal root of it
# (debian_root.sh) and a copy of SOURCE_DIR as its source tarball holds it,
# the README's test set-up line, pasted as it stands, then of its test
# command the part that fits beside the rest: the dev, sanitize and
# release workflows, and every target's build with its unit and end-to-end
# tests.  The root takes this machine's downloads folder, so that its
# builds fetch nothing pinned, and the certificates this machine trusts
# besides Debian's (/usr/local/share/ca-certificates), which a TLS proxy
# needs.  First the set-up line, asked besides for PACKAGEs that release
# lacks, must name each with the release that has it, and leave dpkg and
# apt's lists as they were.
#
#   debian_host_test.sh SOURCE_DIR NUMBER SUITE ROOT DOWNLOADS [PACKAGE...]
#
# NUMBER and SUITE name the other release (cmake/other-debian.cmake).
set -euo pipefail
# shellcheck source=debian_root.sh
source "$(dirname "$0")/debian_root.sh"
source_dir=$1 number=$2 suite=$3 root=$4 downloads=$5
shift 5
debian_root "$suite" "$root"

setup=$(readme_command "$source_dir" ".ci/install-missing ") test_command=$(readme_command "$source_dir" "tests/workflows.sh")
[[ -n $setup && $test_command == tests/workflows.sh ]] ||
    fail "debian_host: the README lacks its test set-up line or its test command"

copy_source "$source_dir"
rm -rf "$root/root/downloads"
cp -R "$downloads" "$root/root/downloads"
mkdir -p "$root/usr/local/share/ca-certificates"
[[ ! -d /usr/local/share/ca-certificates ]] ||
    cp -R /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
release=$(inside cat /etc/debian_version)
# The root is reused: what a run stopped half way left unpacked is set up.
inside dpkg --configure -a >"$scratch/configured" 2>&1 ||
    fail "debian_host: dpkg cannot finish what the root holds half installed:"$'\n'"$(cat "$scratch/configured")"

# step NAME COMMAND: the command in the copy, as root there, unless a step
# before it failed; its output is shown where it fails.
stopped=
step() {
    local started=$SECONDS
    [[ -z $stopped ]] || return 0
    if inside HOME=/root STRIPSUM_DOWNLOADS=/root/downloads bash -c "cd /root/stripsum && $2" >"$scratch/step" 2>&1; then
        echo "debian_host: $1 passed on Debian $release in $((SECONDS - started)) s"
    else
        fail "debian_host: $1 failed on Debian $release:"$'\n'"$(tail -n 60 "$scratch/step")"
        stopped=yes
    fi
}
# What the set-up must leave as it was: dpkg's architectures and status,
# and apt's lists.
state() {
    inside sh -c 'dpkg --print-foreign-architectures; md5sum /var/lib/dpkg/status; ls -l --full-time /var/lib/apt/lists'
}
# shellcheck source=/dev/null # the system's own
this=$(source /etc/os-release && echo "Debian $VERSION_ID ($VERSION_CODENAME)")
if (($# > 0)); then
    state >"$scratch/state-before"
    failed_before=$failures
    if inside bash -c "cd /root/stripsum && $setup $*" >"$scratch/refused" 2>&1; then
        fail "debian_host: the set-up line installs $*, which Debian $release lacks"
    fi
    for package in "$@"; do
        grep -qxF "install-missing: $package is not in this machine's archives, Debian $number ($suite); $this has it" \
            "$scratch/refused" || fail "debian_host: the set-up does not name $package as $this's:"$'\n'"$(cat "$scratch/refused")"
    done
    state | diff "$scratch/state-before" - >"$scratch/changed" ||
        fail "debian_host: the set-up that could not finish changed dpkg or apt's lists:"$'\n'"$(cat "$scratch/changed")"
    ((failures > failed_before)) || echo "debian_host: the set-up line with $* named what Debian $release lacks and changed nothing"
fi
step "the README's test set-up line" "$setup"
step "trusting this machine's certificates" \
    "! command -v update-ca-certificates >/dev/null || update-ca-certificates >/dev/null"
step "$test_command dev sanitize release" "$test_command dev sanitize release"
step "every target's build, unit and end-to-end tests" \
    "cmake --preset targets && cmake --build --preset targets && ctest --preset targets -R ':(unit|end_to_end)\$'"
remove_copy
rm -rf "$root/root/downloads"
exit $((failures > 0))
