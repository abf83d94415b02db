#!/usr/bin/env bash
# Signs a release's SHA256SUMS with a minisign secret key, and puts beside
# it the public key that checks the signature.  The comments in both are
# fixed, not the time of signing, so that the same key signs the same
# release the same bytes.
#
#   sign-release.sh SECRET_KEY RELEASE_DIR VERSION
set -euo pipefail
key=$1 release=$2 version=$3
minisign -S -s "$key" -m "$release/SHA256SUMS" -x "$release/SHA256SUMS.minisig" \
    -c "signature of stripsum $version's SHA256SUMS" -t "stripsum $version SHA256SUMS" </dev/null
minisign -R -s "$key" -p "$release/stripsum-$version.pub" </dev/null
