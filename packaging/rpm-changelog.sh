#!/usr/bin/env bash
# Writes the %changelog of the RPM package from CHANGELOG.md: one entry per
# "## VERSION (YYYY-MM-DD HH:MM UTC)" section, newest first, its "- " items
# as they stand.  (The build has checked that the newest is the version it
# builds.)
#
#   rpm-changelog.sh CHANGELOG.md "NAME <ADDRESS>" > changelog
set -euo pipefail
changelog=$1 maintainer=$2

awk -v maintainer="$maintainer" '
    /^## / {
        version = $2
        when = $0
        sub(/^[^(]*\(/, "", when)
        sub(/ [0-9:]+ UTC\).*$/, "", when)
        command = "LC_ALL=C date -u -d \"" when "\" \"+%a %b %d %Y\""
        if ((command | getline day) <= 0) {
            print "rpm-changelog: not a day: " when > "/dev/stderr"
            exit 1
        }
        close(command)
        if (entries++) print ""
        printf "* %s %s - %s-1\n", day, maintainer, version
        in_entry = 1
        next
    }
    # rpmbuild would take a per cent sign for the start of one of its macros.
    in_entry && /^(- |  [^ ])/ { gsub(/%/, "%%"); print; next }
' "$changelog"
