#!/usr/bin/env python3
"""Checks that what the tree says in more than one place says one thing.

    facts_test.py SOURCE_DIR

cmake/targets.cmake is the one list of targets: every other place that
names them (the presets, the README's and CI's set-up lines, the tables of
docs/building.md) must name the same ones, and each leftover or missing
one is named; no document, nor CI, may name another of Debian's
architectures.  The version is the one in CMakeLists.txt: docs/release.md
may name no other.
"""
import json
import os
import re
import subprocess
import sys


def describe_targets(source_dir):
    """{target: (preset, folder, triple, musl_from)} from cmake/targets.cmake."""
    output = subprocess.run(["cmake", "-P", os.path.join(source_dir, "cmake", "describe-targets.cmake")],
                            capture_output=True, text=True, check=True).stdout
    targets = {}
    for line in output.splitlines():
        target, preset, folder, triple, musl_from = line.split("\t")
        targets[target] = (preset, folder, triple, musl_from)
    return targets


def check_presets(source_dir, targets):
    presets = json.load(open(os.path.join(source_dir, "CMakePresets.json"), encoding="utf-8"))
    failures = []
    for kind in ("configurePresets", "buildPresets"):
        names = {preset["name"] for preset in presets[kind]}
        for target, (preset, *_) in targets.items():
            if preset not in names:
                failures.append(f"CMakePresets.json: no {kind} entry {preset}, which builds {target}")
        used = {preset for preset, *_ in targets.values()}
        for name in sorted(names):
            if name.startswith("release-") and name not in used:
                failures.append(f"CMakePresets.json: the {kind} entry {name} builds no target of cmake/targets.cmake")
    return failures


def check_set_up_lines(source_dir, targets, host):
    """The foreign musl-dev packages: one for each CPU whose musl comes from this machine's Debian."""
    expected = {target for target, (preset, _, _, musl_from) in targets.items()
                if preset == "release-cross" and musl_from == "-"} - {host}
    failures = []
    for name in ("README.md", os.path.join(".ci", "run")):
        text = open(os.path.join(source_dir, name), encoding="utf-8").read()
        named = set(re.findall(r"\bmusl-dev:([a-z0-9-]+)", text))
        failures += [f"{name}: musl-dev:{arch} is for no target of cmake/targets.cmake that takes this machine's musl"
                     for arch in sorted(named - expected)]
        failures += [f"{name}: no musl-dev:{arch}, which the target {arch} needs" for arch in sorted(expected - named)]
    return failures


def markdown_tables(text):
    """Each table as (header cells, rows of cells)."""
    tables = []
    for table in re.findall(r"^(\|.*\|\n\|[-| ]+\|\n(?:\|.*\|\n)+)", text, re.M):
        lines = table.splitlines()
        cells = [[cell.strip() for cell in line.split("|")[1:-1]] for line in lines]
        tables.append((cells[0], cells[2:]))
    return tables


def check_building_tables(source_dir, targets):
    """Every table of docs/building.md headed by Debian's architectures covers each CPU once."""
    cpus = {target for target, (preset, *_) in targets.items() if preset in ("release", "release-cross")}
    name = os.path.join("docs", "building.md")
    failures = []
    tables = [table for table in markdown_tables(open(os.path.join(source_dir, name), encoding="utf-8").read())
              if table[0][0] == "Debian"]
    if not tables:
        failures.append(f"{name}: no table of Debian's architectures")
    for number, (header, rows) in enumerate(tables, 1):
        named = [arch for row in rows for arch in re.findall(r"`([^`]+)`", row[0])]
        for arch in sorted(set(named) - cpus):
            failures.append(f"{name}, table {number} ({' | '.join(header)}): {arch} is no target of cmake/targets.cmake")
        for arch in sorted(cpus - set(named)):
            failures.append(f"{name}, table {number} ({' | '.join(header)}): no row for the target {arch}")
        for arch in sorted({arch for arch in named if named.count(arch) > 1}):
            failures.append(f"{name}, table {number}: {arch} in more than one row")
        if "clang's target" in header:
            column = header.index("clang's target")
            for row in rows:
                arch = row[0].strip("`")
                if arch in targets and row[column].strip("`") != targets[arch][2]:
                    failures.append(f"{name}: {arch}'s clang target is {targets[arch][2]}, not {row[column]}")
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
                + check_release_version(source_dir))
    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{len(targets)} targets; {len(failures)} places disagree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
