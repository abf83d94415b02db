#!/usr/bin/env bash
# Signs a copy of a release's SHA256SUMS as the release command does, with
# a key pair made for the test and thrown away after it: the signature
# checks with the public key put beside it, and no longer does once a byte
# of SHA256SUMS, or of the signature, has changed.
#
#   release_signature_test.sh SIGN_RELEASE_SCRIPT RELEASE_DIR VERSION
set -euo pipefail
sign=$1 release=$2 version=$3
source "$(dirname "$0")/checks.sh"
minisign -G -W -p "$scratch/key.pub" -s "$scratch/key.sec" >/dev/null
mkdir "$scratch/release"
cp "$release/SHA256SUMS" "$scratch/release/"
"$sign" "$scratch/key.sec" "$scratch/release" "$version" >/dev/null
public=$scratch/release/stripsum-$version.pub
cmp -s "$scratch/key.pub" "$public" || fail "the public key beside the release is not the signing key's"
check() { minisign -V -q -p "$public" -m "$scratch/release/SHA256SUMS"; }
check || fail "the signature does not check"

# One byte changed: first in the sums, then in the signature itself.
cp "$scratch/release/SHA256SUMS" "$scratch/sums"
printf '0' | dd of="$scratch/release/SHA256SUMS" bs=1 seek=0 conv=notrunc 2>/dev/null
cmp -s "$scratch/sums" "$scratch/release/SHA256SUMS" && printf '1' | dd of="$scratch/release/SHA256SUMS" bs=1 seek=0 conv=notrunc 2>/dev/null
check 2>/dev/null && fail "the signature checks against a changed SHA256SUMS"
cp "$scratch/sums" "$scratch/release/SHA256SUMS"
signature=$scratch/release/SHA256SUMS.minisig
line=$(sed -n 2p "$signature")
replacement=$([[ ${line:20:1} == A ]] && echo B || echo A)
sed -i "2s/^\(.\{20\}\)./\1$replacement/" "$signature"
check 2>/dev/null && fail "a changed signature checks"

((failures == 0)) && echo "signature: checks with the key beside it, and fails on a changed byte"
exit $((failures > 0))
