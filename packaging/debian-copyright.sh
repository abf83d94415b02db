#!/usr/bin/env bash
# Writes the package's copyright file in Debian's machine-readable format
# from LICENSE, so that the licence text is kept in one place.
#
#   debian-copyright.sh LICENSE > copyright
set -euo pipefail
license=$1

holders=$(sed -n 's/^Copyright (c) //p' "$license")
[[ -n $holders ]] || { echo "debian-copyright: no 'Copyright (c)' line in $license" >&2; exit 1; }

cat <<HEADER
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: stripsum

Files: *
Copyright: $holders
License: Expat

License: Expat
HEADER
# The licence's own words, after its title and copyright line, as one field:
# each line indented, each empty line a lone full stop.
sed -n '/^Permission is hereby granted/,$p' "$license" | sed 's/^$/./; s/^/ /'
