#!/usr/bin/env bash
# Writes the package's copyright file in Debian's machine-readable format:
# our licence from LICENSE, so that its text is kept in one place, and then
# the notices of every source package whose code the link put into the
# programs (the list embedded-libraries.sh writes), so that they travel with
# every copy.  A machine-readable copyright file of such a package gives its
# paragraphs as they stand, their Files patterns moved under the source's
# name; any other is given whole, as the licence text of one paragraph
# whose copyright and licence EMBEDDED_SOURCES states.
#
#   debian-copyright.sh LICENSE EMBEDDED_LIST EMBEDDED_SOURCES > copyright
set -euo pipefail
license=$1 embedded=$2 sources_table=$3

holders=$(sed -n 's/^Copyright (c) //p' "$license")
[[ -n $holders ]] || { echo "debian-copyright: no 'Copyright (c)' line in $license" >&2; exit 1; }
# Each source once, with its version and the package whose copyright file it is.
sources=$(cut -f2-4 "$embedded" | sort -u -t$'\t' -k1,1)

echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
echo "Upstream-Name: stripsum"
if [[ -n $sources ]]; then
    echo "Comment: The programs are statically linked with code from$(cut -f1,2 <<<"$sources" | tr '\t' ' ' |
        sed 's/^/ /' | paste -sd ',')."
    echo " Every copy carries it, so its notices follow as Debian's packages state"
    echo " them, under Files: SOURCE/..., the paths of the files in that source."
fi
cat <<OURS

Files: *
Copyright: $holders
License: Expat

License: Expat
OURS
# A licence's words as one field: each line indented, each empty line a lone full stop.
as_field() { sed 's/^[[:space:]]*$/./; s/^/ /' "$@"; }
sed -n '/^Permission is hereby granted/,$p' "$license" | as_field

while IFS=$'\t' read -r source version package; do
    [[ -n $source ]] || continue
    copyright=/usr/share/doc/$package/copyright
    [[ -s $copyright ]] || { echo "debian-copyright: $package ($source $version) has no $copyright" >&2; exit 1; }
    if head -n 1 "$copyright" | grep -q '^Format: .*copyright-format/1.0/'; then
        # Every paragraph but the header, each Files pattern under source/.
        awk -v name="$source" '
            function moved(patterns,    count, parts, i, result) {
                count = split(patterns, parts, /[ \t]+/)
                result = ""
                for (i = 1; i <= count; i++)
                    if (parts[i] != "")
                        result = result (result == "" ? "" : " ") name "/" parts[i]
                return result
            }
            BEGIN { RS = "" }
            NR == 1 { next }
            {
                count = split($0, lines, "\n")
                printf "\n"
                in_files = 0
                for (i = 1; i <= count; i++) {
                    line = lines[i]
                    if (line ~ /^Files:/) {
                        in_files = 1
                        sub(/^Files:[ \t]*/, "", line)
                        line = "Files: " moved(line)
                    } else if (in_files && line ~ /^[ \t]/) {
                        indent = line
                        sub(/[^ \t].*$/, "", indent)
                        line = indent moved(substr(line, length(indent) + 1))
                    } else {
                        in_files = 0
                    }
                    print line
                }
            }
        ' "$copyright"
    else
        stated=$(awk -F'\t' -v source="$source" '$1 == source && $3 != "-" { print $3 "\t" $4 }' "$sources_table")
        [[ -n $stated ]] || {
            echo "debian-copyright: $copyright is not machine-readable, and $sources_table does not state the" \
                "copyright and licence of what the programs take from $source" >&2
            exit 1
        }
        printf '\nFiles: %s/*\nCopyright: %s\nLicense: %s\n' "$source" "${stated%%$'\t'*}" "${stated#*$'\t'}"
        echo " The notices of $source $version, as Debian's $package states them:"
        echo " ."
        as_field "$copyright"
    fi
done <<<"$sources"
