#!/usr/bin/env python3
"""Writes CHANGELOG.md as the Debian package's changelog or the RPM
package's %changelog: one entry per "## VERSION (YYYY-MM-DD HH:MM UTC)"
section, newest first, its "- " items as items.  The newest entry, the
release being built, carries the release's time (SOURCE_DATE_EPOCH's where
the builder gives one), so that every date the release states is one.

    changelog.py debian|rpm CHANGELOG.md "NAME <ADDRESS>" SECONDS > changelog
"""
import calendar
import email.utils
import re
import sys
import time


def sections(path):
    """(version, seconds, items) of each section, each item its lines."""
    found = []
    for line in open(path, encoding="utf-8").read().split("\n"):
        heading = re.match(r"## (\S+) \((\d+-\d+-\d+ \d+:\d+) UTC\)$", line)
        if heading:
            when = calendar.timegm(time.strptime(heading.group(2), "%Y-%m-%d %H:%M"))
            found.append((heading.group(1), when, []))
        elif found and line.startswith("- "):
            found[-1][2].append([line[2:]])
        elif found and found[-1][2] and re.match(r"  \S", line):
            found[-1][2][-1].append(line[2:])
    return found


def debian(entries, maintainer):
    out = []
    for version, when, items in entries:
        out += [f"stripsum ({version}) unstable; urgency=medium", ""]
        out += ["  * " + "\n    ".join(lines) for lines in items]
        # RFC 2822's time, in UTC, whatever the locale.
        out += ["", f" -- {maintainer}  {email.utils.formatdate(when).replace('-0000', '+0000')}", ""]
    return "\n".join(out[:-1])


def rpm(entries, maintainer):
    out = []
    for version, when, items in entries:
        day = email.utils.formatdate(when)
        day = f"{day[:3]} {day[8:11]} {day[5:7]} {day[12:16]}"  # in English, whatever the locale
        # rpmbuild would take a per cent sign for the start of one of its macros.
        out += [f"* {day} {maintainer} - {version}-1"]
        out += ["- " + "\n  ".join(lines).replace("%", "%%") for lines in items]
        out += [""]
    return "\n".join(out[:-1])


def main(arguments):
    if len(arguments) != 4 or arguments[0] not in ("debian", "rpm"):
        sys.exit(__doc__)
    kind, path, maintainer, seconds = arguments
    entries = sections(path)
    if not entries:
        sys.exit(f"changelog: no sections in {path}")
    entries[0] = (entries[0][0], int(seconds), entries[0][2])
    # Both formats are UTF-8, whatever the locale's encoding (Latin-1 has no en dash).
    sys.stdout.reconfigure(encoding="utf-8")
    print((debian if kind == "debian" else rpm)(entries, maintainer))


if __name__ == "__main__":
    main(sys.argv[1:])
