#!/usr/bin/env python3
"""Checks that what the tree says in more than one place says one thing.

    facts_test.py SOURCE_DIR

cmake/targets.cmake is the one table of targets: every other place that
names them (the presets, the README's and CI's set-up lines) must name the
same ones, and each leftover or missing one is named; the tables of
docs/building.md must be what the table makes of them, cell by cell; no
document, nor CI, may name another of Debian's architectures.  The version is the one in CMakeLists.txt: docs/release.md
may name no other.  console/messages.hpp is the one table of messages:
every message the README, docs/ or the manual's template quotes must be
one of them, and the manual's DIAGNOSTICS must list each.
"""
import json
import os
import re
import subprocess
import sys


def describe_targets(source_dir):
    """The rows of cmake/targets.cmake, each {column: [cells]} with its NAME, in the table's order."""
    output = subprocess.run(["cmake", "-P", os.path.join(source_dir, "cmake", "describe-targets.cmake")],
                            capture_output=True, text=True, check=True).stdout
    return {row["NAME"]: row for row in json.loads(output)}


def cell(row, column):
    return " ".join(row[column])


def check_presets(source_dir, targets):
    presets = json.load(open(os.path.join(source_dir, "CMakePresets.json"), encoding="utf-8"))
    failures = []
    used = {cell(row, "PRESET") for row in targets.values()}
    for kind in ("configurePresets", "buildPresets"):
        names = {preset["name"] for preset in presets[kind]}
        for target, row in targets.items():
            if cell(row, "PRESET") not in names:
                failures.append(f"CMakePresets.json: no {kind} entry {cell(row, 'PRESET')}, which builds {target}")
        for name in sorted(names):
            if name.startswith("release-") and name not in used:
                failures.append(f"CMakePresets.json: the {kind} entry {name} builds no target of cmake/targets.cmake")
    return failures


def debian_cpus(targets):
    """The targets that are Debian architectures, built on musl."""
    return {target: row for target, row in targets.items() if row["DEBIAN"]}


def check_set_up_lines(source_dir, targets, host):
    """The foreign musl-dev packages: one for each CPU whose musl comes from this machine's Debian."""
    expected = {target for target, row in debian_cpus(targets).items() if not row["MUSL_FROM"]} - {host}
    failures = []
    for name in ("README.md", os.path.join(".ci", "run")):
        text = open(os.path.join(source_dir, name), encoding="utf-8").read()
        named = set(re.findall(r"\bmusl-dev:([a-z0-9-]+)", text))
        failures += [f"{name}: musl-dev:{arch} is for no target of cmake/targets.cmake that takes this machine's musl"
                     for arch in sorted(named - expected)]
        failures += [f"{name}: no musl-dev:{arch}, which the target {arch} needs" for arch in sorted(expected - named)]
    return failures


def markdown_tables(text):
    """Each table as (line number of its header, header cells, [(line number, cells) of each row])."""
    tables = []
    for match in re.finditer(r"^(\|.*\|\n\|[-| ]+\|\n(?:\|.*\|\n)+)", text, re.M):
        first = text.count("\n", 0, match.start()) + 1
        cells = [[cell.strip() for cell in line.split("|")[1:-1]] for line in match.group(1).splitlines()]
        tables.append((first, cells[0], [(first + 2 + number, row) for number, row in enumerate(cells[2:])]))
    return tables


def endianness(arch):
    return subprocess.run(["dpkg-architecture", "--host-arch", arch, "--query", "DEB_HOST_ARCH_ENDIAN"],
                          capture_output=True, text=True, check=True).stdout.strip()


def building_tables(targets):
    """docs/building.md's tables of the CPUs, as cmake/targets.cmake makes them: {header: rows}."""
    cpus = debian_cpus(targets)
    listed = {
        ("Debian", "in Debian", "least CPU, byte order", "clang's target", "RPM package"): [
            [f"`{arch}`", ", ".join(row["DEBIAN"]), f"{cell(row, 'CPU')}, {endianness(arch)}-endian",
             f"`{cell(row, 'TRIPLE')}`", f"`{cell(row, 'RPM')}`" if row["RPM"] else "none"]
            for arch, row in cpus.items()],
        ("Debian", "qemu's CPU", "the probe's instruction", "dies of"): [
            [f"`{arch}`", f"`{row['EMULATOR'][row['EMULATOR'].index('-cpu') + 1].replace('?', '')}`", cell(row, "PROBE"),
             "SIG" + cell(row, "SIGNAL")]
            for arch, row in cpus.items()],
    }
    # The CPUs alike in what enforces the stack share a row.
    stacks = {}
    for arch, row in cpus.items():
        stacks.setdefault(cell(row, "STACK"), []).append(f"`{arch}`")
    listed[("Debian", "non-executable stack")] = [[", ".join(archs), stack] for stack, archs in stacks.items()]
    return listed


def check_building_tables(source_dir, targets):
    """Each table of docs/building.md headed by Debian's architectures, cell by cell against cmake/targets.cmake."""
    name = os.path.join("docs", "building.md")
    found = {tuple(header): (first, rows) for first, header, rows in
             markdown_tables(open(os.path.join(source_dir, name), encoding="utf-8").read()) if header[0] == "Debian"}
    failures = []
    for header, expected in building_tables(targets).items():
        shown = " | ".join(header)
        if header not in found:
            failures.append(f"{name}: no table headed | {shown} |; cmake/targets.cmake makes it:\n"
                            + "".join(f"| {' | '.join(row)} |\n" for row in expected))
            continue
        first, rows = found[header]
        for number, row in rows[len(expected):]:
            failures.append(f"{name}:{number}: a row for no target of cmake/targets.cmake: | {' | '.join(row)} |")
        for index, want in enumerate(expected):
            if index >= len(rows):
                failures.append(f"{name}:{first}: table | {shown} | lacks the row | {' | '.join(want)} |")
                continue
            number, row = rows[index]
            for column, (have, should) in enumerate(zip(row + [""] * len(want), want)):
                if have != should:
                    failures.append(f"{name}:{number}: {header[column]} is {have!r}, where cmake/targets.cmake "
                                    f"makes {should!r}")
    return failures


def check_named_architectures(source_dir, targets):
    """Any of Debian's architectures the documents or CI name must be a target."""
    known = set(subprocess.run(["dpkg-architecture", "-L"], capture_output=True, text=True,
                               check=True).stdout.split())
    failures = []
    documents = ["README.md", os.path.join(".ci", "run")] + sorted(
        os.path.join("docs", name) for name in os.listdir(os.path.join(source_dir, "docs")) if name.endswith(".md"))
    for name in documents:
        for number, line in enumerate(open(os.path.join(source_dir, name), encoding="utf-8"), 1):
            # A GNU triple's CPU (arm-linux-musleabi) is no Debian architecture.
            line = re.sub(r"\b[a-z0-9_]+-linux-[a-z0-9]+", "", line)
            for arch in sorted(set(re.findall(r"[A-Za-z0-9_]+", line)) & known - set(targets)):
                failures.append(f"{name}:{number}: names {arch}, which is no target of cmake/targets.cmake")
    return failures


def message_table(source_dir):
    """console/messages.hpp as {name: text}, and the failures of reading it: every
    string_view there must be one line, `inline constexpr std::string_view NAME = "TEXT";`."""
    name = os.path.join("console", "messages.hpp")
    table, failures = {}, []
    for number, line in enumerate(open(os.path.join(source_dir, name), encoding="utf-8"), 1):
        if line.startswith("inline constexpr std::string_view "):
            match = re.fullmatch(r'inline constexpr std::string_view (\w+) = "([^"\\]*)";\n', line)
            if match is None:
                failures.append(f"{name}:{number}: not one message as the check reads them: {line.strip()}")
            else:
                table[match.group(1)] = match.group(2)
    if not table:
        failures.append(f"{name}: no messages found")
    return table, failures


def message_patterns(table):
    """A pattern for each message of the table, as a document quotes it: with the
    program's name, any width (or N), any reason, and what either program accepts
    (or, as the manual writes it, '; ...' for the whole ending about it)."""
    accepted = "|".join(re.escape(text) for name, text in table.items() if name.endswith("_accepts"))
    patterns = {}
    for name, text in table.items():
        if name.endswith("_accepts") or name.startswith("unnamed_"):
            continue
        pattern = re.escape(text)
        pattern = pattern.replace(re.escape("; expected {accepted}"), rf"; (?:expected (?:{accepted})|\.\.\.)")
        pattern = pattern.replace(re.escape("{accepted}"), f"(?:{accepted})")
        pattern = pattern.replace(re.escape("{width}"), r"(?:-?[0-9]+|N)").replace(re.escape("{reason}"), ".+")
        patterns[name] = re.compile(r"(?:stripsum|stripsum-2): " + pattern)
    return patterns


def quoted_messages(text, manual):
    """(line number, message) of each message a document quotes: a code span of
    markdown, or a literal of the manual, that begins with a program's name."""
    if manual:
        found = re.finditer(r'^\.(?:It )?Li "((?:stripsum|stripsum-2): [^"]*)"$', text, re.M)
    else:
        found = re.finditer(r"`((?:stripsum|stripsum-2): [^`]*)`", text)
    return [(text.count("\n", 0, match.start()) + 1, match.group(1)) for match in found]


def check_messages(source_dir):
    """Every message a document quotes is one of the table's, and the manual's
    DIAGNOSTICS list each message of the table, and what each program accepts."""
    table, failures = message_table(source_dir)
    patterns = message_patterns(table)
    manual_name = os.path.join("docs", "stripsum.1.in")
    documents = ["README.md", manual_name] + sorted(
        os.path.join("docs", name) for name in os.listdir(os.path.join(source_dir, "docs")) if name.endswith(".md"))
    quoted_by_manual = set()
    for name in documents:
        text = open(os.path.join(source_dir, name), encoding="utf-8").read()
        for number, message in quoted_messages(text, name == manual_name):
            matched = [kind for kind, pattern in patterns.items() if pattern.fullmatch(message)]
            if not matched:
                failures.append(f"{name}:{number}: {message!r} is no message of console/messages.hpp")
            if name == manual_name:
                quoted_by_manual.update(matched)
    failures += [f"{manual_name}: DIAGNOSTICS has no item for the message {kind} of console/messages.hpp"
                 for kind in sorted(set(patterns) - quoted_by_manual)]
    manual = open(os.path.join(source_dir, manual_name), encoding="utf-8").read()
    endings = set(re.findall(r'^\.Li "; expected ([^"]*)"$', manual, re.M))
    accepted = {text for kind, text in table.items() if kind.endswith("_accepts")}
    failures += [f"{manual_name}: DIAGNOSTICS gives no ending for {text!r}" for text in sorted(accepted - endings)]
    failures += [f"{manual_name}: DIAGNOSTICS gives the ending {text!r}, which no program of console/messages.hpp "
                 f"has" for text in sorted(endings - accepted)]
    return failures


def check_release_version(source_dir):
    version = re.search(r"^project\(stripsum\s+VERSION (\S+)$",
                        open(os.path.join(source_dir, "CMakeLists.txt"), encoding="utf-8").read(), re.M).group(1)
    name = os.path.join("docs", "release.md")
    named = re.findall(r"\bstripsum[-_ ](\d+\.\d+\.\d+)\b", open(os.path.join(source_dir, name), encoding="utf-8").read())
    failures = [f"{name}: names version {other}, where CMakeLists.txt has {version}"
                for other in sorted(set(named) - {version})]
    if not named:
        failures.append(f"{name}: names no version of stripsum; the check no longer sees them")
    return failures


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__)
    source_dir = arguments[0]
    targets = describe_targets(source_dir)
    host = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True, check=True).stdout.strip()
    failures = (check_presets(source_dir, targets) + check_set_up_lines(source_dir, targets, host)
                + check_building_tables(source_dir, targets) + check_named_architectures(source_dir, targets)
                + check_release_version(source_dir) + check_messages(source_dir))
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(targets)} targets; {len(failures)} places disagree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
