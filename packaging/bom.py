#!/usr/bin/env python3
"""What the programs carry besides our code, written once as a bill of
materials (CycloneDX 1.5), and everything said of it made from that bill.

    bom.py target --target=NAME --version=V --time=SECONDS --maintainer="NAME <ADDRESS>"
                  --build-dir=DIR --sources=TABLE [--bundled=PACKAGE_LOCK:NODE_MODULES] [--headers=DIR]
                  PROGRAM=LINK_MAP... > TARGET_BOM
    bom.py copyright TARGET_BOM LICENSE > copyright          the Debian copyright file
    bom.py notices TARGET_BOM PROGRAMS [SENTENCE] > NOTICES.txt
    bom.py static-built-using TARGET_BOM                      the Debian field's value
    bom.py licence TARGET_BOM                                 one SPDX expression for all of it
    bom.py linked TARGET_BOM                                  the files the link took, where they are here
    bom.py sources TARGET_BOM                                 SOURCE VERSION PACKAGE COPYRIGHT_FILE, a line each
    bom.py release --version=V --time=SECONDS --maintainer="NAME <ADDRESS>" --commit=C --release=DIR
                   --packages=LIST --output=RELEASE_BOM TARGET=TARGET_BOM...

Each takes --sysroot=DIR where Debian packages unpacked there, rather than
installed, hold some of what the link took (cmake/debian-sysroot.cmake).

`target` reads the linker's map of each program: every object file, and
every archive member, that the link put in from outside the build tree.
Each is traced to the Debian package that holds it (dpkg) and to the file
of that package's source it is built from, as its debug information names
it or TABLE says; its licence is that file's in the package's
machine-readable copyright file, or TABLE's for the package.  With
--bundled, the npm packages a lock file pins, installed in NODE_MODULES,
are named as bundled into the target's files (the web page's WASI shim).
With --headers, the Debian package that holds the C++ library's headers in
DIR is named as compiled into each program (libc++'s on musl and WASI,
libstdc++'s on Windows).

`release` puts the targets' bills together with every file of the release
(LIST names the target of each, a line each, TARGET<tab>FILE), its hash,
the hash of each program inside each package, and the commit the release
is made from.  The same inputs give the same bytes.
"""
import argparse
import base64
import fnmatch
import functools
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

OURS = "MIT"
# A file of a source that no object names: its licence is the source's catch-all (Files: *).
UNNAMED = "(unnamed)"
PROGRAMS = ("stripsum", "stripsum-2")
DEBIAN = {"name": "Debian", "url": ["https://www.debian.org/"]}


def fail(message):
    sys.exit(f"bom: {message}")


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def terms(expression):
    """The terms of an SPDX expression joined by AND at its top level, an
    OR-expression among them in parentheses."""
    found, depth, start = [], 0, 0
    for match in re.finditer(r"[()]| AND ", expression):
        if match.group() == "(":
            depth += 1
        elif match.group() == ")":
            depth -= 1
        elif depth == 0:
            found.append(expression[start:match.start()])
            start = match.end()
    found.append(expression[start:])
    return [f"({term})" if " OR " in term and not term.startswith("(") else term for term in map(str.strip, found)]


def expression_of(component):
    """A component's licence as one expression: its expression, or the
    name of the one licence it states with its words."""
    licence = component["licenses"][0]
    return licence["expression"] if "expression" in licence else licence["license"]["name"]


def conjunction(expressions):
    """One SPDX expression for all of them, each term once, in order."""
    return " AND ".join(dict.fromkeys(term for expression in expressions for term in terms(expression)))


# The table of what the objects and Debian's files do not say.

def read_table(path):
    table = {"source": {}, "upstream": {}, "file": {}, "licence": {}}
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        kind, *fields = line.rstrip("\n").split("\t")
        if kind == "source":
            name, upstream, spdx, copyright_, licence = fields
            table["source"][name] = None if spdx == "-" else (spdx, copyright_, licence)
            table["upstream"][name] = upstream
        elif kind == "file":
            source, taken, architectures, built_from = fields
            for architecture in architectures.split():
                table["file"][(source, taken, architecture)] = built_from
        elif kind == "licence":
            table["licence"][fields[0]] = fields[1]
        else:
            fail(f"{path}: a row of an unknown kind: {line.strip()}")
    return table


# Debian's copyright files.

# Packages unpacked into a sysroot of the build's own rather than installed
# (cmake/debian-sysroot.cmake): their root, and the list of their files.
SYSROOTS = {}


def read_sysroots(roots):
    for root in roots or []:
        rows = {}
        for line in open(os.path.join(root, "packages"), encoding="utf-8"):
            if not line.startswith("#"):
                file, *fields = line.rstrip("\n").split("\t")
                rows[file] = fields
        SYSROOTS[os.path.realpath(root)] = rows


def as_packaged(path):
    """A file's path as its package installs it, for one unpacked into a sysroot."""
    real = os.path.realpath(path)
    for root in SYSROOTS:
        if real.startswith(root + os.sep):
            return real[len(root):]
    return path


def as_found(path):
    """Where a file a bill names is on this machine: in a sysroot, if one holds it."""
    for root, rows in SYSROOTS.items():
        if path in rows:
            return root + path
    return path


def copyright_path(package):
    for root, rows in SYSROOTS.items():
        if any(fields[0] == package for fields in rows.values()):
            return f"{root}/usr/share/doc/{package}/copyright"
    return f"/usr/share/doc/{package}/copyright"


@functools.cache
def blocks_of(text):
    """The paragraphs of a machine-readable copyright file, as it writes them."""
    return re.split(r"\n[ \t]*\n", text.strip("\n"))


def paragraphs(text):
    """The paragraphs of a machine-readable copyright file, each as its
    fields (name -> value, continuation lines joined by line feeds); read
    once for all the files matched against it."""
    found = []
    for block in blocks_of(text):
        fields, name = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        found.append(fields)
    return found


def machine_readable(package):
    text = open(copyright_path(package), encoding="utf-8").read()
    return text if re.match(r"Format: .*copyright-format/1\.0/?\n", text) else None


def deciding_paragraph(blocks, path):
    """Of a copyright file's `paragraphs`, the number of the one that states
    the licence of a file of the source (of the files no other paragraph
    names, without a path): the last whose Files patterns match it, or None."""
    deciding = None
    for number, paragraph in enumerate(blocks[1:], 1):
        patterns = paragraph.get("Files", "").split()
        if path is None and patterns == ["*"] or path is not None and any(
                fnmatch.fnmatchcase(path, pattern.replace("[", "[[]")) for pattern in patterns):
            deciding = number
    return deciding


def licence_of_file(text, path):
    """The License field, as Debian states it, of a file of the source (see
    deciding_paragraph).  Its first line names the licence."""
    blocks = paragraphs(text)
    number = deciding_paragraph(blocks, path)
    return None if number is None else blocks[number]["License"]


# What the link took.

LINKED = re.compile(r"(?:^|\s)([^\s():]+\.a)\(([^)]+)\)|(?:^|\s)([^\s():]+\.(?:o|obj))(?=[\s:]|$)", re.M)


def linked_objects(link_map, given_build_dir):
    """(file, member or None) for each object the link took from outside
    the build tree, or from a sysroot in it; GNU ld also names every archive
    it merely looked in, which does not count.  The map names a file in the
    build tree from there, where the link ran, or by its whole path, which
    may hold spaces: those paths are read as one word."""
    text = open(link_map, encoding="utf-8", errors="replace").read()
    build_dir = os.path.realpath(given_build_dir)
    for spelling in sorted({os.path.abspath(given_build_dir), build_dir}, key=len, reverse=True):
        text = re.sub(r"(?<![^\s(])" + re.escape(spelling) + "/", "\0/", text)
    taken = set()
    for archive, member, obj in LINKED.findall(text):
        path = os.path.normpath(os.path.join(build_dir, (archive or obj).replace("\0", build_dir)))
        real = os.path.realpath(path)
        if not real.startswith(build_dir + os.sep) or any(real.startswith(root + os.sep) for root in SYSROOTS):
            taken.add((path, member or None))
    return sorted(taken, key=lambda item: (item[0], item[1] or ""))


def dpkg(*arguments):
    return subprocess.run(["dpkg-query", *arguments], capture_output=True, encoding="utf-8").stdout


def owner(path):
    """The Debian package that holds a file: its name, source, source
    version, version, architecture, the distribution it is from, and how
    the file differs from the package's, if it does."""
    real = os.path.realpath(path)
    for root, rows in SYSROOTS.items():
        if real.startswith(root + os.sep) and real[len(root):] in rows:
            package, source, source_version, version, architecture, distro, changed = rows[real[len(root):]]
            return package, source, source_version, version, architecture, distro, None if changed == "-" else changed
    for candidate in dict.fromkeys((path, real)):
        found = dpkg("--search", candidate)
        if found:
            package = found.split(": ")[0].split(", ")[0]
            break
    else:
        fail(f"no Debian package holds {path}, which the link put into the programs; its notices cannot be found")
    fields = dpkg("--show", "--showformat=${Package}\t${source:Package}\t${source:Version}\t${Version}\t"
                  "${Architecture}", package).split("\t")
    return (*fields, distribution(), None)


def compile_units(objects):
    """The source file each object names in its debug information, if any."""
    names = {}
    if objects:
        listing = subprocess.run(["llvm-dwarfdump", "--debug-info", *objects], capture_output=True,
                                 encoding="utf-8", errors="replace").stdout
        for path, body in re.findall(r"^(\S.*?):\s+file format .*\n((?:(?!\S.*?:\s+file format ).*\n?)*)", listing,
                                     re.M):
            unit = re.search(r"DW_TAG_compile_unit\n(?:[ \t]+DW_AT_.*\n)*?[ \t]+DW_AT_name\s+\(\"([^\"]+)\"\)", body)
            if unit:
                names[path] = unit.group(1).removeprefix("./")
    return names


# What each file the link took was traced to: both programs take the same ones.
TRACED = {}


def built_from(file, members, table, source, architecture):
    """For the file the link took, or each member of it: the file of the
    source it is built from, where known."""
    key = (file, tuple(members), source, architecture)
    if key not in TRACED:
        TRACED[key] = trace(file, members, table, source, architecture)
    return TRACED[key]


def trace(file, members, table, source, architecture):
    base = os.path.basename(file)
    named = {}
    with tempfile.TemporaryDirectory() as scratch:
        if members:
            subprocess.run(["llvm-ar", "x", file, *members], cwd=scratch, check=True)
            copies = {member: os.path.join(scratch, member) for member in members}
        else:
            copies = {None: file}
        units = compile_units(list(copies.values()))
        for member, copy in copies.items():
            taken = f"{base}({member})" if member else base
            named[member] = (table["file"].get((source, taken, architecture)) or table["file"].get((source, taken, "*"))
                             or units.get(copy))
    return named


def embedded_component(target, program, package, source, source_version, version, architecture, distro, changed,
                       files, table):
    """One Debian package's code in one program: its files, each with the
    licence of what was taken from it."""
    rule = table["source"].get(source, False)
    if rule is False:
        fail(f"the link put code from {source} ({package}) into {program}, and the table does not say "
             f"under which licence")
    text = machine_readable(package)
    if rule is None and text is None:
        fail(f"{copyright_path(package)} is not machine-readable, and the table states no licence for {source}")
    reference = f"embedded:{target}:{program}:{package}"
    parts = []
    for file, members in sorted(files.items()):
        origins = built_from(file, members, table, source, target)
        licences, words = {}, {}
        for member, origin in origins.items():
            if text is None:
                licence = rule[0]
            else:
                field = licence_of_file(text, origin)
                debian_name = field.split("\n")[0].strip() if field else None
                if debian_name not in table["licence"]:
                    fail(f"{copyright_path(package)} puts {origin or file} under '{debian_name}', which the table "
                         f"has no SPDX name for")
                licence = table["licence"][debian_name]
                if licence.startswith("LicenseRef-"):
                    # No list defines it: its words are Debian's.
                    words.setdefault(licence, f"{debian_name}, as Debian's {package} states it:\n" +
                                     "\n".join(line.strip() for line in field.split("\n")[1:]))
            licences.setdefault(licence, []).append((member, origin))
        expression = conjunction(sorted(licences))
        part = {
            "type": "file",
            "bom-ref": f"{reference}:{as_packaged(file)}",
            "supplier": DEBIAN,
            "name": as_packaged(file),
            "version": version,
            "hashes": [{"alg": "SHA-256", "content": sha256(file)}],
            # A licence of no list is stated with its words, where it is the file's one licence.
            "licenses": ([{"license": {"name": expression, "text": {"content": words[expression]}}}]
                         if expression in words else [{"expression": expression}]),
            "properties": [{"name": "stripsum:changed", "value": f"{changed} from Debian's"}] if changed else [],
        }
        for licence, taken in sorted(licences.items()):
            for member, origin in taken:
                what = f"{os.path.basename(file)}({member})" if member else os.path.basename(file)
                part["properties"].append({"name": "stripsum:took",
                                           "value": f"{what} from {origin or 'an unnamed file'}, {licence}"})
        # What the copyright file states of the package is made from these.
        for origin in sorted({origin or UNNAMED for origin in origins.values()}):
            part["properties"].append({"name": "stripsum:built-from", "value": origin})
        parts.append(part)
    return {
        "type": "library",
        "bom-ref": reference,
        "supplier": DEBIAN,
        "name": package,
        "version": version,
        "description": f"code of Debian's {package}, linked into {program} for {target}",
        "purl": f"pkg:deb/debian/{package}@{version}?arch={architecture}&distro={distro}",
        "licenses": [{"expression": conjunction(expression_of(part) for part in parts)}],
        "pedigree": pedigree(package, source, source_version, version, distro, table),
        "components": parts,
    }


def pedigree(package, source, source_version, version, distro, table):
    """A Debian package's ancestors: its Debian source, and what its authors released."""
    upstream = re.sub(r"^\d+:", "", version).rsplit("-", 1)[0]
    return {"ancestors": [
        {"type": "library", "name": source, "version": source_version,
         "description": f"the Debian source package of {package}",
         "purl": f"pkg:deb/debian/{source}@{source_version}?arch=source&distro={distro}"},
        {"type": "library", "name": table["upstream"][source], "version": upstream,
         "description": f"{source} as its authors released it, upstream of Debian",
         "purl": f"pkg:generic/{table['upstream'][source]}@{upstream}"}]}


def headers_component(target, program, include_dir, table):
    """The C++ library whose headers the programs are compiled against: the
    code of the inline functions and templates they use is in the programs,
    though no link put it there.  Its licence is its source's catch-all, or
    the table's where its copyright file is no machine-readable one."""
    package, source, source_version, version, architecture, distro, _ = owner(os.path.join(include_dir, "string"))
    rule = table["source"].get(source, False)
    if rule is False:
        fail(f"{program} is compiled against the headers of {source} ({package}), and the table does not say "
             f"under which licence")
    text = machine_readable(package)
    field = licence_of_file(text, None) if text else None
    licence = table["licence"].get(field.split("\n")[0].strip()) if field else rule and rule[0]
    if not licence:
        fail(f"{copyright_path(package)} states no licence of its files that the table has an SPDX name for")
    return {
        "type": "library",
        "bom-ref": f"embedded:{target}:{program}:{package}",
        "supplier": DEBIAN,
        "name": package,
        "version": version,
        "description": f"the headers of Debian's {package} ({include_dir}), whose inline code is compiled into "
                       f"{program} for {target}",
        "purl": f"pkg:deb/debian/{package}@{version}?arch={architecture}&distro={distro}",
        "licenses": [{"expression": licence}],
        "properties": [{"name": "stripsum:built-from", "value": UNNAMED}],
        "pedigree": pedigree(package, source, source_version, version, distro, table),
        "components": [],
    }


def distribution():
    release = dict(line.rstrip("\n").split("=", 1) for line in open("/etc/os-release", encoding="utf-8")
                   if "=" in line)
    return f"{release['ID']}-{release['VERSION_ID'].strip(chr(34))}"


def bundled_components(target, lock, node_modules):
    """The npm packages a lock file pins, as bundled into a target's files."""
    found = []
    for folder, package in sorted(json.load(open(lock, encoding="utf-8"))["packages"].items()):
        if not folder:
            continue  # the lock file's own project
        name = folder.rsplit("node_modules/", 1)[-1]
        if "license" not in package:
            fail(f"{lock} states no licence for {name}")
        algorithm, digest = package["integrity"].split("-", 1)
        manifest = json.load(open(os.path.join(node_modules, name, "package.json"), encoding="utf-8"))
        author = manifest.get("author")
        author = author.get("name") if isinstance(author, dict) else author
        found.append({
            "type": "library",
            "bom-ref": f"bundled:{target}:{name}",
            "supplier": {"name": author or "the npm registry"},
            "name": name,
            "version": package["version"],
            "description": f"from the npm registry, bundled into the web page for {target}",
            "purl": f"pkg:npm/{name.replace('@', '%40')}@{package['version']}",
            "hashes": [{"alg": algorithm.upper().replace("SHA", "SHA-"),
                        "content": base64.b64decode(digest).hex()}],
            "licenses": [{"expression": package["license"]}],
            "externalReferences": [{"type": "distribution", "url": package.get("resolved") or
                                    f"https://registry.npmjs.org/{name}/-/{name.rsplit('/', 1)[-1]}-{package['version']}.tgz"}],
        })
    return found


def every_reference(components):
    for component in components:
        yield component["bom-ref"]
        yield from every_reference(component.get("components", []))


def document(timestamp, version, maintainer, components, dependencies, root=None, compositions=()):
    name, address = re.match(r"(.*?) <(.*)>", maintainer).groups()
    # Every component has its entry among the dependencies, empty where it depends on nothing.
    listed = {entry["ref"] for entry in dependencies}
    dependencies = dependencies + [{"ref": reference, "dependsOn": []} for reference in every_reference(components)
                                   if reference not in listed]
    return {
        "bomFormat": "CycloneDX",
        "specVersion": "1.5",
        "serialNumber": "urn:" + uuid.uuid5(uuid.NAMESPACE_URL, json.dumps(components, sort_keys=True)).urn[4:],
        "version": 1,
        "metadata": {
            "timestamp": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(timestamp)),
            "authors": [{"name": name, "email": address}],
            "supplier": {"name": "The stripsum authors", "contact": [{"name": name, "email": address}]},
            "tools": {"components": [{"type": "application", "name": "stripsum bom.py", "version": version,
                                      "description": "packaging/bom.py of the stripsum source it describes"}]},
            "component": root or {
                "type": "application",
                "bom-ref": "stripsum",
                "supplier": {"name": "The stripsum authors"},
                "author": name,
                "name": "stripsum",
                "version": version,
                "description": "Left-edge rectangle sums under y = x^2, by loop and by closed formula",
                "licenses": [{"expression": OURS}],
                "purl": f"pkg:generic/stripsum@{version}",
            },
        },
        "components": components,
        "dependencies": dependencies,
        "compositions": list(compositions),
    }


def write(bom, path=None):
    output = open(path, "w", encoding="utf-8") if path else sys.stdout
    json.dump(bom, output, indent=2, sort_keys=True)
    output.write("\n")


def target_command(arguments):
    table = read_table(arguments.sources)
    components, dependencies, owners = [], [], {}
    for item in arguments.maps:
        program, link_map = item.split("=", 1)
        if not os.path.getsize(link_map):
            fail(f"the link map {link_map} of {program} is empty")
        by_package = {}
        for file, member in linked_objects(link_map, arguments.build_dir):
            if file not in owners:
                owners[file] = owner(file)
            files = by_package.setdefault(owners[file], {})
            files.setdefault(file, [])
            if member:
                files[file].append(member)
        reference = f"program:{arguments.target}:{program}"
        components.append({
            "type": "application",
            "bom-ref": reference,
            "supplier": {"name": "The stripsum authors"},
            "name": program,
            "version": arguments.version,
            "description": f"{program} for {arguments.target}",
            "licenses": [{"expression": OURS}],
        })
        needs = []
        for details, files in sorted(by_package.items(), key=lambda item: item[0][0]):
            component = embedded_component(arguments.target, program, *details, files, table)
            components.append(component)
            needs.append(component["bom-ref"])
        if arguments.headers:
            component = headers_component(arguments.target, program, arguments.headers, table)
            components.append(component)
            needs.append(component["bom-ref"])
        dependencies.append({"ref": reference, "dependsOn": needs})
    for item in filter(None, [arguments.bundled]):
        lock, node_modules = item.split(":", 1)
        components += bundled_components(arguments.target, lock, node_modules)
    programs = [component["bom-ref"] for component in components if component["bom-ref"].startswith("program:")]
    # What each program holds is known whole: every object its link took, and the headers it is compiled against.
    compositions = [{"aggregate": "complete", "assemblies": programs, "dependencies": programs}]
    write(document(arguments.time, arguments.version, arguments.maintainer, components, dependencies,
                   compositions=compositions))


# What is made from a target's bill.

def load(path):
    return json.load(open(path, encoding="utf-8"))


def embedded(bom):
    """The Debian packages linked in, each once: (source, source version,
    package, version, licence), by source."""
    found = {}
    for component in bom["components"]:
        if component["bom-ref"].startswith("embedded:"):
            debian_source = component["pedigree"]["ancestors"][0]
            entry = found.setdefault(debian_source["name"], [debian_source["version"], component["name"],
                                                             component["version"], []])
            entry[3].append(component["licenses"][0]["expression"])
    return {source: (*entry[:3], conjunction(entry[3])) for source, entry in sorted(found.items())}


def as_field(text):
    """A text as one field of a copyright file: each line indented, each
    empty line a lone full stop."""
    return "\n".join(" " + (line if line.strip() else ".") for line in text.rstrip("\n").split("\n"))


def origins_of(bom, source):
    """The files of a Debian source the programs took code from, as the bill
    names them, UNNAMED standing for those no object names."""
    found = set()
    for component in bom["components"]:
        if component["bom-ref"].startswith("embedded:") and component["pedigree"]["ancestors"][0]["name"] == source:
            for part in [component] + component.get("components", []):
                found.update(item["value"] for item in part.get("properties", [])
                             if item["name"] == "stripsum:built-from")
    return found


def deciding_paragraphs(text, origins):
    """The numbers of the paragraphs of a machine-readable copyright file that
    state the licence of the files taken (the last whose Files match each
    decides), and of the standalone License paragraphs they name."""
    found = set()
    blocks = paragraphs(text)
    for origin in origins:
        deciding = deciding_paragraph(blocks, None if origin == UNNAMED else origin)
        if deciding is None:
            fail(f"no paragraph of a copyright file states the licence of {origin}")
        found.add(deciding)
    named = {blocks[number]["License"].split("\n")[0].strip() for number in found}
    found.update(number for number, paragraph in enumerate(blocks[1:], 1)
                 if "Files" not in paragraph and paragraph.get("License", "").split("\n")[0].strip() in named)
    return sorted(found)


def moved_under(text, source, wanted):
    """The paragraphs of a machine-readable copyright file numbered in
    `wanted`, each Files pattern moved under SOURCE/."""
    blocks = blocks_of(text)
    moved = []
    for block in (blocks[number] for number in wanted):
        lines, in_files = [], False
        for line in block.split("\n"):
            if line.startswith("Files:"):
                in_files = True
                line = "Files: " + " ".join(f"{source}/{pattern}" for pattern in line[6:].split())
            elif in_files and line[:1] in (" ", "\t"):
                indent = line[:len(line) - len(line.lstrip())]
                line = indent + " ".join(f"{source}/{pattern}" for pattern in line.split())
            else:
                in_files = False
            lines.append(line)
        moved.append("\n".join(lines))
    return moved


def notices_of(bom, table, source, source_version, package):
    """What a source's Debian copyright file states of the files the programs
    took code from, as paragraphs: those that decide their licence, each
    Files pattern moved under SOURCE/; or, where the file is no
    machine-readable one, all of it, under the table's words."""
    text = machine_readable(package)
    if text:
        return moved_under(text, source, deciding_paragraphs(text, origins_of(bom, source)))
    _, holder, words = table["source"][source]
    return ["\n".join([f"Files: {source}/*", f"Copyright: {holder}", f"License: {words}",
                       f" The notices of {source} {source_version}, as Debian's {package} states them:", " .",
                       as_field(open(copyright_path(package), encoding="utf-8").read())])]


def copyright_command(arguments):
    table = read_table(arguments.sources)
    bom = load(arguments.bom)
    licence = open(arguments.license, encoding="utf-8").read()
    holders = re.findall(r"^Copyright \(c\) (.*)$", licence, re.M)
    if not holders:
        fail(f"no 'Copyright (c)' line in {arguments.license}")
    sources = embedded(bom)
    out = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", "Upstream-Name: stripsum"]
    if sources:
        named = ", ".join(f"{source} {entry[0]}" for source, entry in sources.items())
        out += [f"Comment: The programs carry code from {named}.",
                " Every copy carries it, so its notices follow as Debian's packages state",
                " them, under Files: SOURCE/..., the paths of the files in that source:",
                " those that state the licence of the files the programs took code from."]
    permission = licence[licence.index("Permission is hereby granted"):]
    out += ["", "Files: *", f"Copyright: {holders[0]}", "License: Expat", "", "License: Expat", as_field(permission)]
    for source, (source_version, package, _, _) in sources.items():
        for paragraph in notices_of(bom, table, source, source_version, package):
            out += ["", paragraph]
    print("\n".join(out))


def notices_command(arguments):
    table = read_table(arguments.sources)
    bom = load(arguments.bom)
    sources = embedded(bom)
    if not sources:
        fail(f"{arguments.bom} names nothing linked in")
    out = [f"{arguments.programs} carry code that is not ours.",
           "For each source it comes from, the files the linker took it from follow,",
           "then what the Debian package it was built from states of them."]
    if arguments.sentence:
        out.append(arguments.sentence)
    for source, (source_version, package, _, _) in sources.items():
        files = sorted({part["name"] for component in bom["components"] if component["name"] == package
                        and component["bom-ref"].startswith("embedded:") for part in component["components"]})
        out += ["", "", f"==== {source} {source_version} (Debian package {package}) ====", ""]
        out += [f"  {file}" for file in files]
        for paragraph in notices_of(bom, table, source, source_version, package):
            out += ["", paragraph]
    for component in bom["components"]:
        if component["bom-ref"].startswith("bundled:"):
            folder = os.path.join(arguments.node_modules, component["name"])
            texts = sorted(name for name in os.listdir(folder) if name.upper().startswith(("LICENSE", "LICENCE")))
            offered = component["licenses"][0]["expression"]
            out += ["", "", f"==== {component['name']} {component['version']} (npm registry) ====", "",
                    "The web page carries it, bundled into its script.  It is offered under"]
            # Offered under a choice that includes MIT, it is taken under MIT, whose text is short.
            if " OR " in offered and "MIT" in re.split(r"[ ()]+", offered) and "LICENSE-MIT" in texts:
                texts = ["LICENSE-MIT"]
                out.append(f"{offered}; it is used here under MIT:")
            elif texts:
                out.append(f"{offered}:")
            else:
                fail(f"{folder} holds no licence text")
            for name in texts:
                out += ["", open(os.path.join(folder, name), encoding="utf-8").read().rstrip()]
    print("\n".join(out))


def static_built_using_command(arguments):
    sources = embedded(load(arguments.bom))
    if not sources:
        fail(f"{arguments.bom} names nothing linked in, yet statically linked programs carry a C library")
    print(", ".join(f"{source} (= {entry[0]})" for source, entry in sources.items()))


def licence_command(arguments):
    print(conjunction([OURS] + [entry[3] for entry in embedded(load(arguments.bom)).values()]))


def linked_command(arguments):
    bom = load(arguments.bom)
    files = {as_found(part["name"]) for component in bom["components"] if component["bom-ref"].startswith("embedded:")
             for part in component["components"]}
    print("\n".join(sorted(files)))


def sources_command(arguments):
    for source, (source_version, package, _, _) in embedded(load(arguments.bom)).items():
        print(f"{source}\t{source_version}\t{package}\t{copyright_path(package)}")


# The release's bill.

def programs_in(path):
    """{program: bytes} of the programs a file of the release holds, each
    unpacked by the tool its format has."""
    found = {}

    def take(name, content):
        # A program is in a bin folder, or in the top folder of an archive for Windows or WASI.
        folders = os.path.normpath(name).split(os.sep)[:-1]
        base = os.path.basename(name).removesuffix(".exe").removesuffix(".wasm")
        if base in PROGRAMS and (folders[-1:] == ["bin"] or len(folders) <= 1):
            if base in found:
                fail(f"{os.path.basename(path)} holds {base} twice")
            found[base] = content

    if path.endswith(".html"):
        modules = re.search(rb'<script type="application/json" id="modules">(.*?)</script>', open(path, "rb").read(),
                            re.S)
        for name, encoded in json.loads(modules.group(1)).items():
            take(name, base64.b64decode(encoded))
        return found
    with tempfile.TemporaryDirectory() as unpacked:
        if path.endswith(".deb"):
            subprocess.run(["dpkg-deb", "-x", path, unpacked], check=True)
        elif path.endswith(".rpm"):
            subprocess.run(["sh", "-c", 'rpm2archive - <"$1" | tar -xzf - -C "$2"', "rpm2archive", path, unpacked],
                           check=True)
        elif path.endswith(".tar.gz"):
            subprocess.run(["tar", "-xzf", path, "-C", unpacked], check=True)
        elif path.endswith(".zip"):
            zipfile.ZipFile(path).extractall(unpacked)
        for folder, _, files in os.walk(unpacked):
            for name in files:
                file = os.path.join(folder, name)
                if os.path.isfile(file) and not os.path.islink(file):
                    take(os.path.relpath(file, unpacked), open(file, "rb").read())
    return found


def release_command(arguments):
    targets = dict(item.split("=", 1) for item in arguments.boms)
    target_of = dict(line.rstrip("\n").split("\t")[::-1] for line in open(arguments.packages, encoding="utf-8"))
    unknown = sorted(set(os.listdir(arguments.release)) - set(target_of))
    if unknown:
        fail(f"{arguments.packages} does not say which target {', '.join(unknown)} is for")
    components, dependencies, compositions, licences, bundled = [], [], [], {}, {}
    programs = {}
    released = time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(arguments.time))
    for target, path in sorted(targets.items()):
        bom = load(path)
        if bom["metadata"]["timestamp"] != released:
            fail(f"the build for {target} dates the release {bom['metadata']['timestamp']}, not {released}: "
                 f"SOURCE_DATE_EPOCH was not the same for every build; configure them again")
        for component in bom["components"]:
            components.append(component)
            if component["bom-ref"].startswith("program:"):
                programs[component["bom-ref"]] = component
            elif component["bom-ref"].startswith("bundled:"):
                bundled.setdefault(target, []).append(component["bom-ref"])
        dependencies += [entry for entry in bom["dependencies"] if entry["dependsOn"]]
        compositions += bom.get("compositions", [])
        licences[target] = conjunction([OURS] + [component["licenses"][0]["expression"]
                                                 for component in bom["components"]
                                                 if component["type"] == "library"])
    files = []
    seen = {}
    for name in sorted(target_of):
        target = target_of[name]
        path = os.path.join(arguments.release, name)
        component = {
            "type": "file",
            "bom-ref": f"file:{name}",
            "supplier": {"name": "The stripsum authors"},
            "name": name,
            "version": arguments.version,
            "hashes": [{"alg": "SHA-256", "content": sha256(path)}],
        }
        files.append(component["bom-ref"])
        if target == "source":
            component["description"] = (f"the source RPM package of stripsum {arguments.version}, made from its source"
                                        if name.endswith(".src.rpm") else
                                        f"the source of stripsum {arguments.version}, commit {arguments.commit}")
            component["licenses"] = [{"expression": OURS}]
            components.append(component)
            continue
        component["description"] = f"stripsum and stripsum-2 for {target}"
        component["licenses"] = [{"expression": licences[target]}]
        needs = []
        for program, content in sorted(programs_in(path).items()):
            reference = f"program:{target}:{program}"
            digest = hashlib.sha256(content).hexdigest()
            if seen.setdefault(reference, (digest, name))[0] != digest:
                fail(f"{program} in {name} is not the {program} of {seen[reference][1]}")
            programs[reference]["hashes"] = [{"alg": "SHA-256", "content": digest}]
            programs[reference].setdefault("properties", []).append({"name": "stripsum:shipped-in", "value": name})
            needs.append(reference)
        if sorted(needs) != sorted(f"program:{target}:{program}" for program in PROGRAMS):
            fail(f"{name} holds {', '.join(needs) or 'no program'}, not both programs")
        components.append(component)
        dependencies.append({"ref": component["bom-ref"], "dependsOn": needs + bundled.get(target, [])})
    dependencies.append({"ref": "stripsum", "dependsOn": files})
    root = document(0, arguments.version, arguments.maintainer, [], [])["metadata"]["component"]
    root["pedigree"] = {"commits": [{"uid": arguments.commit}]}
    root["properties"] = [{"name": "stripsum:commit", "value": arguments.commit}]
    # Every file of the release is named, and what each holds.
    compositions.append({"aggregate": "complete", "assemblies": ["stripsum"] + files, "dependencies": ["stripsum"] + files})
    write(document(arguments.time, arguments.version, arguments.maintainer, components, dependencies, root,
                   compositions), arguments.output)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    target = commands.add_parser("target")
    for option in ("target", "version", "maintainer", "build-dir", "sources"):
        target.add_argument(f"--{option}", required=True)
    target.add_argument("--time", type=int, required=True)
    target.add_argument("--bundled")
    target.add_argument("--headers", help="the folder of the C++ library's headers the programs are compiled against")
    target.add_argument("maps", nargs="*", metavar="PROGRAM=LINK_MAP")
    target.set_defaults(run=target_command)
    copyright_ = commands.add_parser("copyright")
    copyright_.add_argument("--sources", required=True)
    copyright_.add_argument("bom")
    copyright_.add_argument("license")
    copyright_.set_defaults(run=copyright_command)
    notices = commands.add_parser("notices")
    notices.add_argument("--sources", required=True)
    notices.add_argument("--node-modules", default="")
    notices.add_argument("bom")
    notices.add_argument("programs")
    notices.add_argument("sentence", nargs="?")
    notices.set_defaults(run=notices_command)
    for name, run in (("static-built-using", static_built_using_command), ("licence", licence_command),
                      ("linked", linked_command), ("sources", sources_command)):
        command = commands.add_parser(name)
        command.add_argument("bom")
        command.set_defaults(run=run)
    release = commands.add_parser("release")
    for option in ("version", "maintainer", "commit", "release", "packages", "output"):
        release.add_argument(f"--{option}", required=True)
    release.add_argument("--time", type=int, required=True)
    release.add_argument("boms", nargs="+", metavar="TARGET=TARGET_BOM")
    release.set_defaults(run=release_command)
    for command in commands.choices.values():
        command.add_argument("--sysroot", action="append", metavar="DIR",
                             help="a sysroot of unpacked Debian packages, with its list of files (packages)")
    arguments = parser.parse_args()
    # What it writes is UTF-8, as are the copyright files it quotes, whatever the locale's encoding.
    sys.stdout.reconfigure(encoding="utf-8")
    read_sysroots(arguments.sysroot)
    arguments.run(arguments)


if __name__ == "__main__":
    main()
