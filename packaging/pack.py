#!/usr/bin/env python3
"""The same bytes from the same files, on any filesystem, under any umask:
packages made again in a fixed form, and the source tarball.

    pack.py repack --time=SECONDS --comment=TEXT [--static-built-using=FIELD] PACKAGE...
    pack.py source --time=SECONDS --version=VERSION SOURCE_DIR OUTPUT
    pack.py commit SOURCE_DIR

`repack` makes each tarball (.tar.gz), ZIP and Debian package again from
its own contents: members sorted by name, owned by user and group 0, with
mode 0755 for folders and programs and 0644 for the rest, whatever the
umask was, and the time SECONDS; gzip without a name or time.  A tarball
records TEXT in its header.  A Debian package gets the fields Debian's own
tools would write: Installed-Size as dpkg-gencontrol counts it, and, given,
Static-Built-Using; its fields in the order dpkg-gencontrol writes them.

`source` writes the source of SOURCE_DIR as stripsum-VERSION/ in a tarball:
the files git tracks, as they are in the tree, or, in a tree unpacked from
such a tarball, every file but the build folder; and COMMIT, the commit
they come from.  `commit` prints that commit: git's, with -dirty where
tracked files differ from it; on a machine without git, the one .git
records, with -unchecked; or the one COMMIT records.
"""
import argparse
import gzip
import io
import math
import os
import shutil
import subprocess
import sys
import tarfile
import time
import zipfile

# The order dpkg-gencontrol writes a binary package's fields in.
FIELDS = ("Package", "Source", "Version", "Architecture", "Maintainer", "Installed-Size", "Depends",
          "Static-Built-Using", "Section", "Priority", "Homepage", "Description")


def fail(message):
    sys.exit(f"pack: {message}")


def mode_of(mode, kind):
    if kind == tarfile.DIRTYPE:
        return 0o755
    if kind == tarfile.SYMTYPE:
        return 0o777
    return 0o755 if mode & 0o111 else 0o644


def tar(entries, seconds, comment=None):
    """A tar archive of (TarInfo, bytes or None), sorted by name, in the fixed form."""
    output = io.BytesIO()
    headers = {"comment": comment} if comment else {}
    with tarfile.open(fileobj=output, mode="w", format=tarfile.PAX_FORMAT, pax_headers=headers) as archive:
        for info, content in sorted(entries, key=lambda entry: entry[0].name):
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mtime = seconds
            info.mode = mode_of(info.mode, info.type)
            info.pax_headers = {}
            archive.addfile(info, io.BytesIO(content) if content is not None else None)
    return output.getvalue()


def gzipped(data):
    output = io.BytesIO()
    with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=output, mtime=0) as stream:
        stream.write(data)
    return output.getvalue()


def members(data):
    """(TarInfo, bytes or None) of each member of a tar archive."""
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        return [(info, archive.extractfile(info).read() if info.isfile() else None)
                for info in archive.getmembers()]


def ar(entries, seconds):
    """An ar archive, as dpkg-deb writes a Debian package."""
    output = [b"!<arch>\n"]
    for name, content in entries:
        output.append(f"{name:<16}{seconds:<12}{0:<6}{0:<6}{100644:<8}{len(content):<10}`\n".encode())
        output.append(content + (b"\n" if len(content) % 2 else b""))
    return b"".join(output)


def ar_members(data):
    """(name, bytes) of each member of an ar archive, as a .deb is."""
    if data[:8] != b"!<arch>\n":
        fail("not an ar archive")
    offset, found = 8, []
    while offset < len(data):
        size = int(data[offset + 48:offset + 58])
        found.append((data[offset:offset + 16].decode().strip().rstrip("/"), data[offset + 60:offset + 60 + size]))
        offset += 60 + size + (size & 1)
    return found


def installed_size(entries):
    """In KiB, as dpkg-gencontrol counts what a package installs: each
    regular file and symbolic link by its size, rounded up, and 1 for each
    folder, the top one included."""
    size = 1
    for info, content in entries:
        if info.name.strip("./"):
            if info.isfile():
                size += math.ceil(len(content) / 1024)
            elif info.issym():
                size += math.ceil(len(info.linkname) / 1024)
            else:
                size += 1
    return size


def control_fields(text):
    fields, name = {}, None
    for line in text.rstrip("\n").split("\n"):
        if line.startswith((" ", "\t")):
            fields[name] += "\n" + line
        else:
            name, value = line.split(":", 1)
            fields[name] = value.strip()
    return fields


def repack_deb(data, seconds, static_built_using):
    parts = dict(ar_members(data))
    control_tar = next(name for name in parts if name.startswith("control.tar"))
    data_tar = next(name for name in parts if name.startswith("data.tar"))
    files = members(subprocess.run(["unzstd" if data_tar.endswith(".zst") else "xz" if data_tar.endswith(".xz")
                                    else "gzip", "-dc"], input=parts[data_tar], capture_output=True,
                                   check=True).stdout)
    control = members(gzip.decompress(parts[control_tar]) if control_tar.endswith(".gz") else
                      subprocess.run(["xz", "-dc"], input=parts[control_tar], capture_output=True,
                                     check=True).stdout)
    fields = control_fields(next(content for info, content in control if info.name == "./control").decode())
    fields["Installed-Size"] = str(installed_size(files))
    if static_built_using:
        fields["Static-Built-Using"] = static_built_using
    unknown = set(fields) - set(FIELDS)
    if unknown:
        fail(f"a Debian package with fields this does not know the place of: {', '.join(sorted(unknown))}")
    text = "".join(f"{name}: {fields[name]}\n" for name in FIELDS if name in fields).encode()
    control = [(info, text if info.name == "./control" else content) for info, content in control]
    for info, content in control:
        if content is not None:
            info.size = len(content)
    return ar([("debian-binary", b"2.0\n"), ("control.tar.gz", gzipped(tar(control, seconds))),
               ("data.tar.gz", gzipped(tar(files, seconds)))], seconds)


def repack_zip(path, seconds):
    output = io.BytesIO()
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(output, "w") as archive:
        for info in sorted(source.infolist(), key=lambda info: info.filename):
            kind = tarfile.DIRTYPE if info.is_dir() else tarfile.REGTYPE
            entry = zipfile.ZipInfo(info.filename, time.gmtime(seconds)[:6])
            entry.create_system = 3  # Unix: the mode below is what unzip sets
            entry.external_attr = ((0o040000 if info.is_dir() else 0o100000) | mode_of(info.external_attr >> 16,
                                                                                          kind)) << 16
            entry.external_attr |= 0x10 if info.is_dir() else 0  # and a folder to Windows
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, source.read(info), compresslevel=9)
    return output.getvalue()


def repack(arguments):
    for path in arguments.packages:
        data = open(path, "rb").read()
        if path.endswith(".tar.gz"):
            made = gzipped(tar(members(gzip.decompress(data)), arguments.time, arguments.comment))
        elif path.endswith(".zip"):
            made = repack_zip(path, arguments.time)
        elif path.endswith(".deb"):
            made = repack_deb(data, arguments.time, arguments.static_built_using)
        else:
            continue  # rpmbuild orders and dates its payload itself
        with open(path + ".new", "wb") as output:
            output.write(made)
        os.replace(path + ".new", path)


def git(source_dir, *arguments):
    return subprocess.run(["git", "-C", source_dir, *arguments], capture_output=True, text=True)


def in_git(source_dir):
    try:
        found = git(source_dir, "rev-parse", "--show-toplevel")
    except FileNotFoundError:
        return False  # no git on this machine: the tree is taken as it is
    return found.returncode == 0 and os.path.realpath(found.stdout.strip()) == os.path.realpath(source_dir)


def recorded_by_git(source_dir):
    """The commit a checkout's .git names, read without git."""
    head = open(os.path.join(source_dir, ".git", "HEAD"), encoding="utf-8").read().strip()
    if not head.startswith("ref: "):
        return head
    reference = head[5:]
    loose = os.path.join(source_dir, ".git", reference)
    if os.path.isfile(loose):
        return open(loose, encoding="utf-8").read().strip()
    packed = os.path.join(source_dir, ".git", "packed-refs")
    for line in open(packed, encoding="utf-8") if os.path.isfile(packed) else []:
        if line.rstrip("\n").endswith(" " + reference):
            return line.split()[0]
    fail(f"{source_dir}/.git names {reference}, which it does not hold")


def commit_of(source_dir):
    if in_git(source_dir):
        head = git(source_dir, "rev-parse", "HEAD").stdout.strip()
        changed = git(source_dir, "status", "--porcelain", "--untracked-files=no").stdout.strip()
        return head + ("-dirty" if changed else "")
    if os.path.isfile(os.path.join(source_dir, ".git", "HEAD")) and not shutil.which("git"):
        # A checkout on a machine without git: whether its files differ from the commit cannot be told.
        return recorded_by_git(source_dir) + "-unchecked"
    recorded = os.path.join(source_dir, "COMMIT")
    if os.path.isfile(recorded):
        return open(recorded, encoding="utf-8").read().strip()
    fail(f"{source_dir} is neither a git checkout nor unpacked from a source tarball (no COMMIT): "
         f"which commit it is cannot be known")


def source_files(source_dir):
    if in_git(source_dir):
        listed = git(source_dir, "ls-files", "-z").stdout.split("\0")
        return sorted(name for name in listed if name and os.path.lexists(os.path.join(source_dir, name)))
    found = []
    for folder, folders, files in os.walk(source_dir):
        relative = os.path.relpath(folder, source_dir)
        if relative == ".":
            folders[:] = [name for name in folders if name not in ("build", ".git")]
            files = [name for name in files if name != "COMMIT"]
        found += [os.path.normpath(os.path.join(relative, name)) for name in files]
        found += [os.path.normpath(os.path.join(relative, name)) for name in folders
                  if os.path.islink(os.path.join(folder, name))]
    return sorted(found)


def source(arguments):
    top = f"stripsum-{arguments.version}"
    commit = commit_of(arguments.source_dir)
    entries = []
    for name in source_files(arguments.source_dir):
        path = os.path.join(arguments.source_dir, name)
        info = tarfile.TarInfo(f"{top}/{name}")
        if os.path.islink(path):
            info.type, info.linkname, content = tarfile.SYMTYPE, os.readlink(path), None
        else:
            content = open(path, "rb").read()
            info.size, info.mode = len(content), os.stat(path).st_mode
        entries.append((info, content))
    recorded = (commit + "\n").encode()
    info = tarfile.TarInfo(f"{top}/COMMIT")
    info.size, info.mode = len(recorded), 0o644
    entries.append((info, recorded))
    with open(arguments.output, "wb") as output:
        output.write(gzipped(tar(entries, arguments.time, f"stripsum {arguments.version}, commit {commit}")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    commands = parser.add_subparsers(dest="command", required=True)
    command = commands.add_parser("repack")
    command.add_argument("--time", type=int, required=True)
    command.add_argument("--comment", required=True)
    command.add_argument("--static-built-using")
    command.add_argument("packages", nargs="+")
    command.set_defaults(run=repack)
    command = commands.add_parser("source")
    command.add_argument("--time", type=int, required=True)
    command.add_argument("--version", required=True)
    command.add_argument("source_dir")
    command.add_argument("output")
    command.set_defaults(run=source)
    command = commands.add_parser("commit")
    command.add_argument("source_dir")
    command.set_defaults(run=lambda arguments: print(commit_of(arguments.source_dir)))
    arguments = parser.parse_args()
    arguments.run(arguments)


if __name__ == "__main__":
    main()
