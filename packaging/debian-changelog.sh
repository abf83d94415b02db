#!/usr/bin/env bash
# Writes the Debian changelog of this native package from CHANGELOG.md:
# one entry per "## VERSION (YYYY-MM-DD HH:MM UTC)" section, its "- " items
# as "* " items.  Fails unless the newest section is VERSION, so that the package
# and the changelog cannot disagree.
#
#   debian-changelog.sh CHANGELOG.md VERSION "NAME <ADDRESS>" > changelog
set -euo pipefail
changelog=$1 version=$2 maintainer=$3

newest=$(sed -n 's/^## \([^ ]*\) .*/\1/p' "$changelog" | head -n 1)
if [[ $newest != "$version" ]]; then
    echo "debian-changelog: the newest section of $changelog is '$newest', the project version is $version" >&2
    exit 1
fi

# Each section becomes: header, blank line, items, blank line, trailer.
awk -v maintainer="$maintainer" '
    function close_entry() {
        if (entry != "") {
            command = "date -u -R -d \"" when "\""
            command | getline stamp
            close(command)
            printf "\n -- %s  %s\n", maintainer, stamp
        }
    }
    /^## / {
        close_entry()
        entry = $2
        when = $0
        sub(/^[^(]*\(/, "", when)
        sub(/\).*$/, "", when)
        if (NR > 1 && printed) print ""
        printf "stripsum (%s) unstable; urgency=medium\n\n", entry
        printed = 1
        next
    }
    entry != "" && /^- / { print "  * " substr($0, 3); next }
    entry != "" && /^  [^ ]/ { print "    " substr($0, 3); next }
    END { close_entry() }
' "$changelog"
