#!/usr/bin/env bash
# Builds the Debian package from a build tree and runs lintian on it: any
# error, warning or pedantic tag fails (overridden tags, each with its
# reason in debian/stripsum.lintian-overrides, do not).
#
#   lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$(dirname "$0")/../packaging/package.sh" "$build" "$scratch" deb >/dev/null
lintian --pedantic --fail-on error,warning,pedantic "$scratch"/*.deb
echo "lintian: no error, warning or pedantic tag"
