#!/usr/bin/env bash
# Writes the notices that programs shipped without a Debian copyright file
# (for Windows, for WASI) carry for what the link put into them besides our
# code, whose licence is beside them: for each source package in the list
# embedded-libraries.sh writes, the files taken from it and its Debian
# copyright file in full.
#
#   notices.sh EMBEDDED_LIST PROGRAMS [WHAT_ELSE] > NOTICES.txt
#
# PROGRAMS names them in the first line; WHAT_ELSE, a sentence, says what
# else they need at run time.
set -euo pipefail
embedded=$1 programs=$2 what_else=${3:-}
sources=$(cut -f2-4 "$embedded" | sort -u -t$'\t' -k1,1)
[[ -n $sources ]] || { echo "notices: $embedded lists nothing" >&2; exit 1; }

echo "$programs are linked with code that is not ours."
cat <<'HEADER'
For each source it comes from, the files the linker took it from follow,
then its notices as the Debian package it was built from states them.
HEADER
[[ -z $what_else ]] || echo "$what_else"
while IFS=$'\t' read -r source version package; do
    copyright=/usr/share/doc/$package/copyright
    [[ -s $copyright ]] || { echo "notices: $package ($source $version) has no $copyright" >&2; exit 1; }
    printf '\n\n==== %s %s (Debian package %s) ====\n\n' "$source" "$version" "$package"
    awk -F'\t' -v source="$source" '$2 == source { print "  " $5 }' "$embedded" | sort -u
    echo
    cat "$copyright"
done <<<"$sources"
