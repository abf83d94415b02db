#!/usr/bin/env python3
"""Writes the release's bill of materials, in CycloneDX 1.5 JSON.

    bill-of-materials.py --version=VERSION --release-time=SECONDS --sources=EMBEDDED_SOURCES
                         --release=RELEASE_DIR --packages=PACKAGES [--bundled=TARGET=PACKAGE_LOCK,...]
                         --output=FILE TARGET=EMBEDDED_LIST...

PACKAGES names, a line each, the target and the name of each file of the
release, separated by a tab.  Each PACKAGE_LOCK is the npm lock file of
the packages bundled into that target's files.

It names every file of the release with its SHA-256 and licence; for each
target, its two programs; and for each program what the link put into it
besides our code, one component per Debian source package, with its version
and licence, from the list the build read from the linker's map; and each
bundled npm package, with its version and licence.  The same
release gives the same bytes: the time is the release's, and the serial
number is made from the files' checksums.
"""
import argparse
import hashlib
import json
import os
import sys
import time
import uuid

OURS = "MIT"


def licences_of_sources(path):
    """source package -> SPDX expression, from packaging/embedded-sources."""
    table = {}
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fields = line.rstrip("\n").split("\t")
        table[fields[0]] = fields[1]
    return table


def embedded_of(path):
    """program -> {source: (version, package, [files])}, from an embedded list."""
    programs = {}
    for line in open(path, encoding="utf-8"):
        program, source, version, package, file = line.rstrip("\n").split("\t")
        entry = programs.setdefault(program, {}).setdefault(source, (version, package, []))
        entry[2].append(file)
    return programs


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--version", required=True)
    parser.add_argument("--release-time", type=int, required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("--release", required=True)
    parser.add_argument("--packages", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--bundled", default="", metavar="TARGET=PACKAGE_LOCK,...",
                        help="npm packages bundled into a target's files (the web page's WASI shim)")
    parser.add_argument("lists", nargs="+", metavar="TARGET=EMBEDDED_LIST")
    arguments = parser.parse_args()

    licences = licences_of_sources(arguments.sources)
    targets = dict(item.split("=", 1) for item in arguments.lists)
    components = []
    dependencies = []
    target_licences = {}
    for target, path in sorted(targets.items()):
        expressions = [OURS]
        for program, sources in sorted(embedded_of(path).items()):
            program_ref = f"program:{target}:{program}"
            components.append({
                "type": "application",
                "bom-ref": program_ref,
                "name": program,
                "version": arguments.version,
                "description": f"{program} for {target}",
                "licenses": [{"license": {"id": OURS}}],
            })
            needs = []
            for source, (version, package, files) in sorted(sources.items()):
                if source not in licences:
                    sys.exit(f"bill-of-materials: {arguments.sources} has no licence for {source}")
                expressions.append(licences[source])
                reference = f"embedded:{target}:{program}:{source}"
                needs.append(reference)
                components.append({
                    "type": "library",
                    "bom-ref": reference,
                    "name": source,
                    "version": version,
                    "description": f"code of Debian's {package}, linked into {program} for {target}",
                    "purl": f"pkg:deb/debian/{source}@{version}?arch=source",
                    "licenses": [{"expression": licences[source]}],
                    "properties": [{"name": "stripsum:linked-from", "value": file} for file in sorted(files)],
                })
            dependencies.append({"ref": program_ref, "dependsOn": needs})
        target_licences[target] = expressions

    bundled = {}
    for item in filter(None, arguments.bundled.split(",")):
        target, path = item.split("=", 1)
        for folder, package in sorted(json.load(open(path, encoding="utf-8"))["packages"].items()):
            if not folder:
                continue  # the lock file's own project
            name = folder.rsplit("node_modules/", 1)[-1]
            if "license" not in package:
                sys.exit(f"bill-of-materials: {path} states no licence for {name}")
            reference = f"bundled:{target}:{name}"
            bundled.setdefault(target, []).append(reference)
            target_licences[target].append(f"({package['license']})")
            components.append({
                "type": "library",
                "bom-ref": reference,
                "name": name,
                "version": package["version"],
                "description": f"from the npm registry, bundled into the web page for {target}",
                "purl": f"pkg:npm/{name.replace('@', '%40')}@{package['version']}",
                "licenses": [{"expression": package["license"]}],
            })
    target_licences = {target: " AND ".join(dict.fromkeys(expressions))
                       for target, expressions in target_licences.items()}

    target_of = dict(line.rstrip("\n").split("\t")[::-1] for line in open(arguments.packages, encoding="utf-8"))
    unknown = sorted(set(os.listdir(arguments.release)) - set(target_of))
    if unknown:
        sys.exit(f"bill-of-materials: {arguments.packages} does not say which target {', '.join(unknown)} is for")
    files = []
    for name in sorted(target_of):
        target = target_of[name]
        reference = f"file:{name}"
        files.append(sha256(os.path.join(arguments.release, name)))
        components.append({
            "type": "file",
            "bom-ref": reference,
            "name": name,
            "version": arguments.version,
            "description": f"stripsum and stripsum-2 for {target}",
            "hashes": [{"alg": "SHA-256", "content": files[-1]}],
            "licenses": [{"expression": target_licences[target]}],
        })
        dependencies.append({"ref": reference,
                             "dependsOn": [f"program:{target}:{program}" for program in ("stripsum", "stripsum-2")]
                             + bundled.get(target, [])})

    bom = {
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "serialNumber": "urn:" + uuid.uuid5(uuid.NAMESPACE_URL, "stripsum " + " ".join(files)).urn[4:],
        "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(arguments.release_time)),
            "component": {
                "type": "application",
                "bom-ref": "stripsum",
                "name": "stripsum",
                "version": arguments.version,
                "description": "Left-edge rectangle sums under y = x^2 from 0 to 600, by loop and by closed formula",
                "licenses": [{"license": {"id": OURS}}],
            },
        },
        "components": components,
        "dependencies": dependencies,
    }
    with open(arguments.output, "w", encoding="utf-8") as output:
        json.dump(bom, output, indent=2, sort_keys=True)
        output.write("\n")


if __name__ == "__main__":
    main()
