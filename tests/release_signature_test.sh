#!/usr/bin/env bash
# Signs a copy of a release as the release command does, with a key made as
# docs/release.md says, which has a password: the password is typed at the
# terminal minisign asks on (a pseudo-terminal here).  The check
# docs/release.md documents, with the public key given apart from the
# download, accepts it; and it refuses a forgery that a key travelling with
# the download would let through: a package changed by one byte, SHA256SUMS
# made again and signed with another key, whose public key is put in the
# folder.
#
#   release_signature_test.sh SOURCE_DIR RELEASE_DIR VERSION
set -euo pipefail
source_dir=$1 release=$2 version=$3
# shellcheck source=checks.sh
source "$(dirname "$0")/checks.sh"
sign=$source_dir/packaging/release/sign-release.sh
password='correct horse battery staple'

# The check as documented, run in FOLDER with the project's public key.
documented=$(sed -n 's/^\$ \(minisign -V.*\)$/\1/p' "$source_dir/docs/release.md")
[[ -n $documented ]] || { echo "docs/release.md documents no minisign -V check" >&2; exit 1; }
check() { (cd "$1" && STRIPSUM_PUBLIC_KEY=$2 bash -c "$documented" >/dev/null 2>&1); }

# Runs a command on a terminal of its own, typing PASSWORD each time it asks for it, as a person would.
at_terminal() {
    python3 - "$@" <<'TERMINAL'
import os, pty, sys
password, command = sys.argv[1].encode(), sys.argv[2:]
pid, terminal = pty.fork()
if pid == 0:
    os.execvp(command[0], command)
shown, typed = b"", 0
while True:
    try:
        chunk = os.read(terminal, 1024)
    except OSError:  # the command has ended and closed the terminal
        break
    if not chunk:
        break
    shown += chunk
    if shown.count(b"Password") > typed:
        os.write(terminal, password + b"\n")
        typed += 1
sys.stdout.write(shown.decode(errors="replace"))
sys.exit(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]) if typed else 3)
TERMINAL
}

at_terminal "$password" minisign -G -p "$scratch/key.pub" -s "$scratch/key.sec" >/dev/null
public=$(tail -n 1 "$scratch/key.pub")
cp -r "$release" "$scratch/signed"
rm -f "$scratch/signed/SHA256SUMS.minisig"
at_terminal "$password" "$sign" "$scratch/key.sec" "$scratch/signed" "$version" >"$scratch/log" 2>&1 ||
    fail "a key with a password did not sign at the terminal:"$'\n'"$(cat "$scratch/log")"
check "$scratch/signed" "$public" || fail "the documented check refuses the release as signed"
compgen -G "$scratch/signed/*.pub" >/dev/null && fail "signing put a public key into the release"

# The forgery: another key signs a changed release, and its public key lies beside it.
cp -r "$scratch/signed" "$scratch/forged"
packages=("$scratch"/forged/*.deb)
[[ -f ${packages[0]} ]] || { echo "signature: the release holds no Debian package to change" >&2; exit 1; }
printf x >>"${packages[0]}"
(cd "$scratch/forged" && mapfile -t listed < <(cut -d ' ' -f 3- SHA256SUMS) &&
    sha256sum -- "${listed[@]}" >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
minisign -G -W -p "$scratch/forged/stripsum-$version.pub" -s "$scratch/attacker.sec" >/dev/null
"$sign" "$scratch/attacker.sec" "$scratch/forged" "$version" >/dev/null
(cd "$scratch/forged" && minisign -Vm SHA256SUMS -p "stripsum-$version.pub" >/dev/null 2>&1) ||
    fail "the forgery does not even check with the key beside it; it tests nothing"
check "$scratch/forged" "$public" && fail "the documented check accepts a release signed with another key"

((failures == 0)) && echo "signature: a key with a password signs at the terminal; the documented check accepts" \
    "the release and refuses one forged with the signer's key beside it"
exit $((failures > 0))
