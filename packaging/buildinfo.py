#!/usr/bin/env python3
"""Writes the record of what made a release, as a Debian .buildinfo file
(deb-buildinfo(5)), read off the builds themselves: the checksums of every
file of the release; Build-Tools, each program that ran by its path, with
the Debian package and version it comes from, or its own version where no
Debian package holds it (another vendor's Python, say);
Installed-Build-Depends, those packages, those of the libraries they load
and those the programs are compiled from and linked with; and Environment,
the variables dpkg-genbuildinfo records, as the caller set them (the
release's builds and packagers set them aside).

    buildinfo.py --version=V --release=DIR BUILD_DIR... > stripsum-V.buildinfo

It differs wherever the release is made again, while the files it sums do
not: compare its checksums, or SHA256SUMS, which does not cover it.
"""
import argparse
import email.utils
import glob
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

# What a build's cache names that runs while the release is made.
BUILD_TOOLS = ("CMAKE_COMMAND", "CMAKE_MAKE_PROGRAM", "CMAKE_AR", "CMAKE_RANLIB", "CMAKE_STRIP", "CMAKE_LINKER",
               "PYTHON3", "ESBUILD", "MANDOC", "GZIP", "DPKG", "DPKG_QUERY", "STRIPSUM_DPKG_ARCHITECTURE",
               "STRIPSUM_LLVM_OBJCOPY")
# What packs and describes the builds, found on the PATH as package.sh finds it.
PACKAGERS = ("dpkg-buildpackage", "dh", "dh_strip_nondeterminism", "perl", "dpkg-deb", "rpmbuild", "fakeroot", "tar",
             "gzip", "zip", "git", "llvm-dwarfdump", "llvm-ar", "sha256sum")


def run(*command):
    return subprocess.run(command, capture_output=True, encoding="utf-8", errors="replace").stdout


def tools_of(build):
    """The programs a build ran: those of its cache, its compiler, a linker a flag names, and the
    interpreter behind its Python, which may be a launcher of another."""
    cache = dict(re.findall(r"^(\w+):\w+=(.*)$", open(os.path.join(build, "CMakeCache.txt"),
                                                    encoding="utf-8", errors="replace").read(), re.M))
    found = [cache[key] for key in BUILD_TOOLS if cache.get(key, "").startswith("/")]
    for compiler in glob.glob(os.path.join(build, "CMakeFiles", "*", "CMakeCXXCompiler.cmake")):
        found += re.findall(r'^set\(CMAKE_CXX_COMPILER "([^"]+)"\)$', open(compiler, encoding="utf-8").read(), re.M)
    found += [path for value in cache.values() for path in re.findall(r"--ld-path=(\S+)", value)]
    if "PYTHON3" in cache:
        found.append(run(cache["PYTHON3"], "-c", "import sys; print(sys.executable)").strip())
    return [path for path in found if os.path.isfile(path)]


def compiled_in(build):
    """{package: version} of the installed Debian packages the programs are built from, as
    the build's bill of materials names them (riscv64's musl, unpacked from a later release,
    is in the bill alone)."""
    bom = json.load(open(os.path.join(build, "packaging", "stripsum.cdx.json"), encoding="utf-8"))
    named = {f"{name}:{arch}": version for component in bom["components"]
             for name, version, arch in re.findall(r"^pkg:deb/debian/([^@]+)@([^?]+)\?arch=([^&]+)",
                                                   component.get("purl", ""))}
    return {package: version for package, version in named.items()
            if run("dpkg-query", "--show", "--showformat=${Version}", package) == version}


def owner(path):
    """(package, version) of the Debian package that holds a file, or None."""
    real = os.path.realpath(path)
    # With /usr merged, dpkg may know a file under /usr/lib or under /lib.
    for candidate in dict.fromkeys((real, path, re.sub(r"^/usr/", "/", real))):
        found = run("dpkg-query", "--search", candidate)
        if found:
            package = found.split(": ")[0].split(", ")[0]
            return package, run("dpkg-query", "--show", "--showformat=${Version}", package)
    return None


def own_version(path):
    words = subprocess.run([path, "--version"], capture_output=True, encoding="utf-8", errors="replace")
    return ((words.stdout or words.stderr).strip().split("\n") or ["version unknown"])[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--version", required=True)
    parser.add_argument("--release", required=True)
    parser.add_argument("builds", nargs="+")
    arguments = parser.parse_args()

    tools = [path for build in arguments.builds for path in tools_of(build)]
    tools += [found for found in map(shutil.which, PACKAGERS) if found]
    if os.path.exists(os.path.join(arguments.release, "SHA256SUMS.minisig")):
        tools.append(shutil.which("minisign"))
    build_tools, packages = [], {}
    for tool in dict.fromkeys(tools):
        real = os.path.realpath(tool)
        shown = tool if real == tool else f"{tool} ({real})"
        held = owner(tool)
        build_tools.append(f" {shown}: " + (" ".join(held) if held else f"from no Debian package, {own_version(tool)}"))
        for library in [tool] + re.findall(r"=> (/\S+) \(", run("ldd", real)):
            held = owner(library)
            if held:
                packages[held[0]] = held[1]
    for build in arguments.builds:
        packages.update(compiled_in(build))

    files = sorted(name for name in os.listdir(arguments.release)
                   if os.path.isfile(os.path.join(arguments.release, name)))
    contents = {name: open(os.path.join(arguments.release, name), "rb").read() for name in files}
    architectures = sorted(set(re.findall(r"^stripsum_[^_]+_([a-z0-9]+)\.deb$", "\n".join(files), re.M)))

    def quoted(value):
        """A variable's value as dpkg-genbuildinfo writes it: quoted, escaped, on one line, in UTF-8."""
        value = os.fsencode(value).decode("utf-8", "backslashreplace")
        return value.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")

    allowed = run("perl", "-MDpkg::BuildInfo=get_build_env_allowed", "-e", 'print "@{[get_build_env_allowed()]}"')
    origin = re.search(r'^NAME="?([^"\n]*)', open("/etc/os-release", encoding="utf-8").read(), re.M).group(1)
    out = ["Format: 1.0", "Source: stripsum", "Binary: stripsum",
           f"Architecture: {' '.join(architectures)}", f"Version: {arguments.version}"]
    for algorithm in ("Md5", "Sha1", "Sha256"):
        out += [f"Checksums-{algorithm}:"] + [f" {hashlib.new(algorithm.lower(), content).hexdigest()} {len(content)} {name}"
                                              for name, content in contents.items()]
    out += [f"Build-Origin: {origin}", f"Build-Architecture: {run('dpkg', '--print-architecture').strip()}",
            f"Build-Date: {email.utils.formatdate().replace('-0000', '+0000')}", "Build-Tools:"] + sorted(build_tools)
    out += ["Installed-Build-Depends:", ",\n".join(f" {package} (= {version})" for package, version in sorted(packages.items()))]
    out += ["Environment:"] + ([f' {name}="{quoted(os.environ[name])}"' for name in allowed.split() if name in os.environ]
                               or [" (none)"])
    sys.stdout.reconfigure(encoding="utf-8")
    print("\n".join(out))


if __name__ == "__main__":
    main()
