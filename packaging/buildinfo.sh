#!/usr/bin/env bash
# Writes what made a release: the Debian packages of the tools that shaped
# its bytes (compilers, linkers, C libraries, CMake, the packagers, Python
# and Node.js), each at its version, in the manner of a Debian .buildinfo
# file.  A release made again
# with other tools differs here first, so that a rebuilder can tell a
# toolchain that moved on from a file that was changed.
#
#   buildinfo.sh VERSION > stripsum-VERSION.buildinfo
set -euo pipefail
version=$1
# The compilers, linkers, C libraries and packagers: Debian's package of each.
packages=(cmake ninja-build clang-14 lld-14 llvm-14 libc++-14-dev libclang-rt-14-dev-wasm32 wasi-libc
    gcc-mingw-w64-x86-64-win32 g++-mingw-w64-x86-64-win32 mingw-w64-x86-64-dev binutils-s390x-linux-gnu
    libgcc-12-dev-armel-cross libgcc-12-dev-armhf-cross esbuild mandoc dpkg dpkg-dev rpm tar gzip zip git
    python3 nodejs)
for architecture in $(dpkg --print-architecture) $(dpkg --print-foreign-architectures); do
    packages+=("musl-dev:$architecture")
done
echo "Format: 1.0"
echo "Source: stripsum"
echo "Version: $version"
echo "Build-Architecture: $(dpkg --print-architecture)"
echo "Build-Origin: $(. /etc/os-release && echo "$NAME $VERSION_ID")"
echo "Installed-Build-Depends:"
{ dpkg-query -W -f='${Package}:${Architecture} (= ${Version})\n' "${packages[@]}" 2>/dev/null || true; } |
    sed 's/:all (/ (/' | LC_ALL=C sort | sed 's/^/ /;$!s/$/,/'
