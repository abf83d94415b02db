#!/usr/bin/env bash
# Writes the Debian changelog of this native package from CHANGELOG.md:
# one entry per "## VERSION (YYYY-MM-DD HH:MM UTC)" section, its "- " items
# as "* " items.  (The build has checked that the newest is the version it
# builds.)
#
#   debian-changelog.sh CHANGELOG.md "NAME <ADDRESS>" > changelog
set -euo pipefail
changelog=$1 maintainer=$2

# Each section becomes: header, blank line, items, blank line, trailer.
awk -v maintainer="$maintainer" '
    function close_entry() {
        if (entry != "") {
            command = "date -u -R -d \"" when "\""
            if ((command | getline stamp) <= 0) {
                print "debian-changelog: not a time: " when > "/dev/stderr"
                exit 1
            }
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
