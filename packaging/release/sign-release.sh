#!/usr/bin/env bash
# Signs a release's SHA256SUMS with a minisign secret key; minisign asks for
# the key's password on the terminal, where it has one.  The comments are
# fixed, not the time of signing, so that the same key signs the same
# release the same bytes.  No public key
# goes into the release: one that travels with the files it checks can be
# replaced with them.
#
#   sign-release.sh SECRET_KEY RELEASE_DIR VERSION
set -euo pipefail
key=$1 release=$2 version=$3
minisign -S -s "$key" -m "$release/SHA256SUMS" -x "$release/SHA256SUMS.minisig" \
    -c "signature of stripsum $version's SHA256SUMS" -t "stripsum $version SHA256SUMS"
