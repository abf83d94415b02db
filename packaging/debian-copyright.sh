#!/usr/bin/env bash
# Writes the package's copyright file in Debian's machine-readable format
# from LICENSE, so that the licence text is kept in one place.  When the
# programs are statically linked with a library, its Debian copyright file
# and its source package follow: its paragraphs are taken as they stand,
# their Files patterns moved under the library's name, so that its notices
# travel with every copy of the programs.
#
#   debian-copyright.sh LICENSE [LIBRARY_COPYRIGHT "SOURCE VERSION"] > copyright
set -euo pipefail
license=$1
library_copyright=${2-}
library=${3-}

holders=$(sed -n 's/^Copyright (c) //p' "$license")
[[ -n $holders ]] || { echo "debian-copyright: no 'Copyright (c)' line in $license" >&2; exit 1; }
if [[ -n $library_copyright ]]; then
    head -n 1 "$library_copyright" | grep -q '^Format: .*copyright-format/1.0/' ||
        { echo "debian-copyright: $library_copyright is not in the machine-readable format" >&2; exit 1; }
fi

echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
echo "Upstream-Name: stripsum"
if [[ -n $library_copyright ]]; then
    name=${library%% *}
    echo "Comment: The programs are statically linked with $library, so every copy"
    echo " carries its code.  Its notices follow as Debian's package states them, under"
    echo " Files: $name/..., the paths of the files in its source."
fi
cat <<OURS

Files: *
Copyright: $holders
License: Expat

License: Expat
OURS
# The licence's own words, after its title and copyright line, as one field:
# each line indented, each empty line a lone full stop.
sed -n '/^Permission is hereby granted/,$p' "$license" | sed 's/^$/./; s/^/ /'

[[ -n $library_copyright ]] || exit 0
# Every paragraph but the library's header, each Files pattern under name/.
awk -v name="$name" '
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
' "$library_copyright"
