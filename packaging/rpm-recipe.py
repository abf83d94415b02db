#!/usr/bin/env python3
"""Fills in packaging/stripsum.rpm.in, the recipe rpmbuild builds from:
the summary, description and maintainer from debian/control (its
${stripsum:Bound} the programs' right bound), the version, the changelog,
and for each CPU Debian's name of it and the licence of all its package
holds, from its bill of materials.

    rpm-recipe.py TEMPLATE SOURCE_DIR VERSION BOUND RPM_CHANGELOG RPM_ARCH:DEBIAN_ARCH=BILL_OF_MATERIALS... > stripsum.rpm
"""
import os
import re
import subprocess
import sys


def control_fields(source_dir):
    """The fields of debian/control, each paragraph's merged, continuation lines kept."""
    fields, name = {}, None
    for line in open(os.path.join(source_dir, "debian", "control"), encoding="utf-8"):
        if line[:1] == " " and name:
            fields[name].append(line[1:].rstrip("\n"))
        elif ":" in line:
            name, value = line.split(":", 1)
            fields[name] = [value.strip()]
    return fields


def main(arguments):
    if len(arguments) < 6:
        sys.exit(__doc__)
    template, source_dir, version, bound, changelog = arguments[:5]
    fields = control_fields(source_dir)
    summary, *description = [line.replace("${stripsum:Bound}", bound) for line in fields["Description"]]
    # For each CPU, Debian's name of it, and the licence of all its package
    # holds; for the source package, and any other CPU, the source's.
    cpus = []
    for item in arguments[5:]:
        arches, bom = item.split("=", 1)
        rpm_arch, debian_arch = arches.split(":")
        licence = subprocess.run([sys.executable, "-B", os.path.join(source_dir, "packaging", "bom.py"), "licence",
                                  bom], capture_output=True, encoding="utf-8", check=True).stdout.strip()
        cpus.append(f"%ifarch {rpm_arch}\n%global stripsum_debian_arch {debian_arch}\n"
                    f"%global stripsum_licence {licence}\n%endif")
    values = {
        "@VERSION@": version,
        "@SUMMARY@": summary[:1].upper() + summary[1:],
        "@CPUS@": "\n".join(cpus),
        "@MAINTAINER@": fields["Maintainer"][0],
        # A line of a lone full stop is an empty line of Debian's description.
        "@DESCRIPTION@": "\n".join("" if line == "." else line for line in description),
        "@CHANGELOG@": open(changelog, encoding="utf-8").read().rstrip("\n"),
    }
    text = open(template, encoding="utf-8").read()
    parts = re.split("(" + "|".join(map(re.escape, values)) + ")", text)
    sys.stdout.reconfigure(encoding="utf-8")
    sys.stdout.write("".join(values.get(part, part) for part in parts))


if __name__ == "__main__":
    main(sys.argv[1:])
