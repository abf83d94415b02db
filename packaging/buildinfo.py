#!/usr/bin/env python3
"""Writes the record of what made a release, as a Debian .buildinfo file
(deb-buildinfo(5)): the checksums of every file of the release, and what
ran to make them, read off the builds themselves rather than listed
beforehand.  Build-Tools names each tool by its path, with the Debian
package and version it comes from, or its own version where no Debian
package holds it (another vendor's Python, say); Installed-Build-Depends
names those packages, those of the libraries the tools load, and those
the programs are compiled from and linked with;
Environment holds the variables dpkg-genbuildinfo records, as the caller
set them (the release's builds and packagers set them aside).

    buildinfo.py --version=V --release=DIR BUILD_DIR... > stripsum-V.buildinfo

The record of one making of the release, it differs where the release is
made again with other tools or at another time, while the files it sums
do not: compare its checksums, or SHA256SUMS, which does not cover it.
"""
import argparse
import email.utils
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# What a build's cache names that runs while the release is made.
CACHED_TOOLS = ("CMAKE_COMMAND", "CMAKE_MAKE_PROGRAM", "CMAKE_AR", "CMAKE_RANLIB", "CMAKE_STRIP", "CMAKE_LINKER",
                "PYTHON3", "ESBUILD", "MANDOC", "GZIP", "DPKG", "DPKG_QUERY", "STRIPSUM_DPKG_ARCHITECTURE",
                "STRIPSUM_LLVM_OBJCOPY")
# What packs and describes the builds, found on the PATH as the release finds it.
PACKAGERS = ("dpkg-buildpackage", "dh", "dpkg-deb", "dpkg-gencontrol", "rpmbuild", "tar", "gzip", "zip", "git",
             "llvm-dwarfdump", "llvm-ar", "sha256sum", "minisign")


def run(*command):
    return subprocess.run(command, capture_output=True, encoding="utf-8", errors="replace").stdout


def cache_of(build):
    path = os.path.join(build, "CMakeCache.txt")
    entries = {}
    for line in open(path, encoding="utf-8", errors="replace"):
        match = re.match(r"([A-Za-z0-9_]+):[A-Z]+=(.*)$", line.rstrip("\n"))
        if match:
            entries[match.group(1)] = match.group(2)
    return entries


def tools_of(build):
    """The programs a build ran: the cache's, the compiler CMake found, and any linker a flag names."""
    cache = cache_of(build)
    found = [cache[key] for key in CACHED_TOOLS if cache.get(key, "").startswith("/")]
    for folder, _, files in os.walk(os.path.join(build, "CMakeFiles")):
        if "CMakeCXXCompiler.cmake" in files:
            text = open(os.path.join(folder, "CMakeCXXCompiler.cmake"), encoding="utf-8").read()
            found += re.findall(r'^set\(CMAKE_CXX_COMPILER "([^"]+)"\)$', text, re.M)
    for value in cache.values():
        found += re.findall(r"--ld-path=(\S+)", value)
    # A Python found on the PATH may be a launcher of another: the one that ran is named too.
    if cache.get("PYTHON3", "").startswith("/"):
        found.append(run(cache["PYTHON3"], "-c", "import sys; print(sys.executable)").strip())
    return [path for path in found if os.path.isfile(path)]


def compiled_in(build):
    """The Debian packages the programs are built from, as {package: version}: libc++'s
    headers, and what the link took, as the build's bill of materials names it (riscv64's
    musl among them, from a later Debian release)."""
    cache = cache_of(build)
    found = {}
    if cache.get("STRIPSUM_LIBCXX_INCLUDE_DIR"):
        held = owner(os.path.join(cache["STRIPSUM_LIBCXX_INCLUDE_DIR"], "__config"))
        if held:
            found[held[0]] = held[1]
    bom = os.path.join(build, "packaging", "stripsum.cdx.json")
    if os.path.exists(bom):
        for component in json.load(open(bom, encoding="utf-8"))["components"]:
            purl = re.match(r"pkg:deb/debian/([^@]+)@([^?]+)\?arch=([^&]+)", component.get("purl", ""))
            if purl and component["bom-ref"].startswith("embedded:"):
                found[f"{purl.group(1)}:{purl.group(3)}"] = purl.group(2)
    return found


def libraries_of(program):
    return re.findall(r"=> (/\S+) \(", run("ldd", program))


def owner(path):
    """(package, version) of the Debian package that holds a file, or None."""
    candidates = [os.path.realpath(path), path]
    # Merged /usr: a file dpkg knows as /lib/... is found as /usr/lib/... and the other way round.
    candidates += [re.sub(r"^/usr/", "/", candidate) if candidate.startswith("/usr/") else "/usr" + candidate
                   for candidate in list(candidates)]
    for candidate in dict.fromkeys(candidates):
        found = run("dpkg-query", "--search", candidate)
        if found:
            package = found.split(": ")[0].split(", ")[0]
            version = run("dpkg-query", "--show", "--showformat=${Version}", package)
            return package, version
    return None


def own_version(path):
    """The first line a program gives of its own version."""
    for option in ("--version", "-V", "-version"):
        words = subprocess.run([path, option], capture_output=True, encoding="utf-8", errors="replace")
        line = (words.stdout or words.stderr).strip().split("\n")[0]
        if words.returncode == 0 and line:
            return line
    return "version unknown"


def checksums(release):
    files = sorted(name for name in os.listdir(release) if os.path.isfile(os.path.join(release, name)))
    sums = {"Md5": [], "Sha1": [], "Sha256": []}
    for name in files:
        content = open(os.path.join(release, name), "rb").read()
        for algorithm, lines in sums.items():
            lines.append(f" {hashlib.new(algorithm.lower(), content).hexdigest()} {len(content)} {name}")
    return sums, files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--release", required=True)
    parser.add_argument("builds", nargs="+")
    arguments = parser.parse_args()

    tools = []
    for build in arguments.builds:
        tools += tools_of(build)
    for name in PACKAGERS:
        found = shutil.which(name)
        if found:
            tools.append(found)
    libraries = []
    for tool in tools:
        libraries += libraries_of(os.path.realpath(tool))

    build_tools, packages = [], {}
    for tool in dict.fromkeys(tools):
        real = os.path.realpath(tool)
        held = owner(tool)
        shown = tool if real == tool else f"{tool} ({real})"
        if held:
            packages[held[0]] = held[1]
            build_tools.append(f" {shown}: {held[0]} {held[1]}")
        else:
            build_tools.append(f" {shown}: from no Debian package, {own_version(tool)}")
    for library in dict.fromkeys(libraries):
        held = owner(library)
        if held:
            packages[held[0]] = held[1]
    for build in arguments.builds:
        packages.update(compiled_in(build))

    sums, files = checksums(arguments.release)
    architectures = sorted({match.group(1) for name in files
                            for match in [re.match(r"stripsum_[^_]+_([a-z0-9]+)\.deb$", name)] if match})
    allowed = run("perl", "-MDpkg::BuildInfo=get_build_env_allowed", "-e",
                  'print join("\\n", get_build_env_allowed())').split()
    environment = [f' {name}="{os.environ[name]}"' for name in allowed if name in os.environ]
    origin = dict(line.rstrip("\n").split("=", 1) for line in open("/etc/os-release", encoding="utf-8") if "=" in line)
    out = ["Format: 1.0", "Source: stripsum", "Binary: stripsum",
           f"Architecture: {' '.join(architectures + ['source'])}", f"Version: {arguments.version}"]
    for algorithm, lines in sums.items():
        out += [f"Checksums-{algorithm}:"] + lines
    out += [f"Build-Origin: {origin.get('NAME', 'unknown').strip(chr(34))}",
            f"Build-Architecture: {run('dpkg', '--print-architecture').strip()}",
            f"Build-Date: {email.utils.formatdate(localtime=False).replace('-0000', '+0000')}",
            "Build-Tools:"] + sorted(build_tools)
    out += ["Installed-Build-Depends:"] + [f" {package} (= {version})," for package, version in sorted(packages.items())]
    out[-1] = out[-1].rstrip(",")
    out += ["Environment:"] + (environment or [" (none)"])
    sys.stdout.reconfigure(encoding="utf-8")
    print("\n".join(out))


if __name__ == "__main__":
    main()
