#!/usr/bin/env bash
# Writes the notices the Windows programs carry for what the link put into
# them besides our code (whose licence is LICENSE.txt beside them): for each
# source package in the list embedded-libraries.sh writes, the files taken
# from it and its Debian copyright file in full.
#
#   windows-notices.sh EMBEDDED_LIST > NOTICES.txt
set -euo pipefail
embedded=$1
sources=$(cut -f2-4 "$embedded" | sort -u -t$'\t' -k1,1)
[[ -n $sources ]] || { echo "windows-notices: $embedded lists nothing" >&2; exit 1; }

cat <<'HEADER'
stripsum.exe and stripsum-2.exe are linked with code that is not ours.
For each source it comes from, the files the linker took it from follow,
then its notices as the Debian package it was built from states them.
Besides these, the programs load only DLLs that are part of Windows.
HEADER
while IFS=$'\t' read -r source version package; do
    copyright=/usr/share/doc/$package/copyright
    [[ -s $copyright ]] || { echo "windows-notices: $package ($source $version) has no $copyright" >&2; exit 1; }
    printf '\n\n==== %s %s (Debian package %s) ====\n\n' "$source" "$version" "$package"
    awk -F'\t' -v source="$source" '$2 == source { print "  " $5 }' "$embedded" | sort -u
    echo
    cat "$copyright"
done <<<"$sources"
