#!/usr/bin/env bash
# Builds the Debian package from a build tree and runs lintian on it: any
# error or warning fails (overridden tags, each with its reason in
# packaging/lintian-overrides, do not).
#
#   lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$(dirname "$0")/../packaging/package.sh" "$build" "$scratch" deb >/dev/null
lintian --fail-on error,warning "$scratch"/*.deb
echo "lintian: no error or warning"
