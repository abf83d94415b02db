# shellcheck shell=bash
# Sourced, in place of checks.sh and before the script's arguments are
# shifted, by the tests that work in a minimal root of a Debian release
# (debootstrap --variant=minbase), made once at a path of the test's and
# reused.  debian_root SUITE ROOT [PACKAGE,...] makes it, or takes the one
# made before, and sets $root; inside runs a command there with an empty
# environment.  What debootstrap or the test mounts in the root is
# unmounted before it is touched, and on exit.  Where the archive cannot be
# reached, the test fails and says so.
#
# Its mounts in a namespace of its own, gone however it ends: a test
# stopped at its time limit is killed, and runs no trap.  (Not in a chroot,
# whose root is no mount that unshare can make private; a test run there
# runs in its caller's namespace.)
if ((EUID == 0)) && [[ -z ${STRIPSUM_OWN_MOUNTS-} ]] && unshare --mount --propagation private true 2>/dev/null; then
    STRIPSUM_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
: "${root:=}"
own_root=
# Only a mount inside the root itself: a link there that leads out of it
# is never followed.
unmount_inside() {
    local mount
    [[ -n $root ]] || return 0
    for mount in dev/shm dev/pts dev proc sys; do
        if [[ ! -L $root/$mount && $(realpath -m "$root/$mount") == "$(realpath -m "$root")/$mount" ]] &&
            mountpoint -q "$root/$mount"; then
            umount -l "$root/$mount"
        fi
    done
}
# shellcheck disable=SC2154 # scratch is checks.sh's
trap 'unmount_inside; rm -rf "$scratch"; [[ -z $own_root ]] || rm -rf --one-file-system "$own_root"' EXIT
trap 'exit 1' TERM INT HUP

debian_root() {
    local suite=$1 include=${3-}
    root=$2
    ((EUID == 0)) || { echo "${0##*/}: making and entering a Debian root takes root" >&2; exit 1; }
    # debootstrap cannot enter a root whose path holds a blank: such a
    # build makes its root afresh in a folder of its own, removed at the end.
    if [[ $root == *[[:space:]]* ]]; then
        own_root=$(mktemp -d /var/tmp/stripsum-debian.XXXXXX)
        echo "${0##*/}: $root holds a blank, which debootstrap cannot take; the root is made in $own_root"
        root=$own_root/root
    fi
    unmount_inside
    # One left half made is made again.
    if [[ ! -f $root/.made ]]; then
        echo "${0##*/}: making a minimal Debian $suite root in $root"
        rm -rf --one-file-system "$root"
        if ! debootstrap --variant=minbase ${include:+--include="$include"} "$suite" "$root" \
            http://deb.debian.org/debian >"$scratch/debootstrap" 2>&1; then
            tail -n 20 "$scratch/debootstrap" >&2
            echo "${0##*/}: debootstrap could not make a Debian $suite root: deb.debian.org must be reachable" >&2
            exit 1
        fi
        touch "$root/.made"
    fi
}
# The commands SOURCE_DIR's README shows that hold TEXT (shown_commands.py).
readme_command() { python3 -B "$(dirname "$0")/shown_commands.py" "$1/README.md" "$2"; }
# The copy of the source in the root, and anything a test stopped half way
# left mounted in it.
remove_copy() {
    awk -v copy="$root/root/stripsum/" 'index($2, copy) == 1 { print $2 }' /proc/mounts | sort -r | xargs -r umount -l
    rm -rf "$root/root/stripsum"
}
# SOURCE_DIR as its source tarball holds it, at /root/stripsum in the
# root, in place of any copy there before.
copy_source() {
    remove_copy
    mkdir -p "$root/root/stripsum"
    "$1/packaging/source-tarball.sh" "$1" copy "$scratch/source.tar.gz"
    tar -xzf "$scratch/source.tar.gz" -C "$root/root/stripsum" --strip-components=1
}
inside() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 MANPAGER=cat "$@"; }
