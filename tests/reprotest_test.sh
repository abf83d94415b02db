#!/usr/bin/env bash
# The release made twice from its source tarball by Debian's reprotest, the
# second time under every variation reprotest offers that this machine can
# apply: the environment, the build path, the kernel reported and the
# address space layout, the number of CPUs, the time, the order the
# source's folders list their files in (disorderfs), HOME, the locale, the
# PATH, the time zone and the umask.  Any file of the release that
# differs, diffoscope shows how; but for the record of how it was made,
# stripsum-VERSION.buildinfo, which says how the two makings differ.
#
# Two variations cannot run here: user_group and domain_host.  reprotest
# 0.7.23 starts the build for them through `sudo -h localhost`, which
# Debian 12's sudo 1.9.13 refuses ("a remote host may only be specified
# when listing privileges").
#
#   reprotest_test.sh SOURCE_TARBALL DOWNLOADS
#
# DOWNLOADS holds the files the release takes from outside, so that the
# builds, one of them at a time a year ahead, need no network.
set -euo pipefail
tarball=$(realpath "$1") downloads=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
tar -xzf "$tarball" -C "$scratch"
tree=$(tar -tzf "$tarball" | sed -n '1s|/.*||p')

# The locale reprotest varies to, made here, as a machine may have none.
mkdir "$scratch/locales"
localedef -i et_EE -f UTF-8 "$scratch/locales/et_EE.UTF-8" ||
    { echo "reprotest: localedef cannot build et_EE.UTF-8 (apt-get install locales)" >&2; exit 1; }

cd "$scratch"
LOCPATH=$scratch/locales STRIPSUM_DOWNLOADS=$downloads STRIPSUM_SOURCE_TARBALL=$tarball \
    reprotest --vary=+all,-user_group,-domain_host --min-cpus=1 \
    -c 'cmake --preset dist && cmake --build --preset dist && mkdir released && cp build/dist/dist/* released/ &&
        rm released/*.buildinfo' "$tree" 'released/*' >"$scratch/log" 2>&1 ||
    { grep -v '^\[[0-9]*/[0-9]*\]' "$scratch/log" | tail -n 200 >&2; echo "reprotest: the release differs" >&2; exit 1; }
grep -q '^Reproduction successful' "$scratch/log" || { cat "$scratch/log" >&2; exit 1; }
echo "reprotest: the release made again under its variations, less user_group and domain_host:" \
    "$(grep -c '  \./released/' "$scratch/log") files the same"
