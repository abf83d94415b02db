#!/usr/bin/env python3
"""Checks that packages are in the fixed form that gives the same bytes on
any filesystem and under any umask: members sorted by name (a Debian
package's in the order dpkg-deb gives them), owned by user
and group 0, folders and programs 0755 and other files 0644, every time
SECONDS; gzip without a name or a time.  A Debian package's control and
data archives, as dpkg-deb gives them, are checked alike; a tarball must
name COMMIT in its header.

    fixed_form_check.py SECONDS COMMIT PACKAGE...

Prints each fault and exits 1 if there is one.
"""
import calendar
import gzip
import io
import subprocess
import sys
import tarfile
import zipfile


def gzip_faults(data, name):
    faults = []
    if data[:2] != b"\x1f\x8b":
        return [f"{name}: not gzip"]
    if data[3] & 0x08:
        faults.append(f"{name}: gzip records a file name")
    if data[4:8] != b"\0\0\0\0":
        faults.append(f"{name}: gzip records a time")
    return faults


def tar_faults(data, name, seconds, in_order=True):
    """The faults of a tar archive, as it is, or compressed by gzip; with
    in_order, members not sorted by name are one."""
    faults = []
    if data[:2] == b"\x1f\x8b":
        faults = gzip_faults(data, name)
        data = gzip.decompress(data)
    with tarfile.open(fileobj=io.BytesIO(data)) as archive:
        members = archive.getmembers()
    names = [member.name for member in members]
    if in_order and names != sorted(names):
        faults.append(f"{name}: members not sorted by name: {names}")
    for member in members:
        wanted = 0o777 if member.issym() else 0o755 if member.isdir() or member.mode & 0o111 else 0o644
        if (member.uid, member.gid) != (0, 0):
            faults.append(f"{name}: {member.name} is owned by {member.uid}:{member.gid}")
        if member.mode != wanted:
            faults.append(f"{name}: {member.name} has mode {member.mode:o}, not {wanted:o}")
        if member.mtime != seconds:
            faults.append(f"{name}: {member.name} has the time {member.mtime}, not {seconds}")
    return faults


def main(arguments):
    if len(arguments) < 3:
        sys.exit(__doc__)
    seconds, commit = int(arguments[0]), arguments[1]
    faults = []
    for path in arguments[2:]:
        if path.endswith(".deb"):
            for part in ("--ctrl-tarfile", "--fsys-tarfile"):
                archive = subprocess.run(["dpkg-deb", part, path], capture_output=True, check=True).stdout
                # In the order dpkg-deb gives them, which no filesystem changes.
                faults += tar_faults(archive, f"{path}: {part.removeprefix('--')}", seconds, in_order=False)
        elif path.endswith(".tar.gz"):
            faults += tar_faults(open(path, "rb").read(), path, seconds)
            header = tarfile.open(path).pax_headers.get("comment", "")
            if f"commit {commit}" not in header:
                faults.append(f"{path}: its header ('{header}') does not name commit {commit}")
        elif path.endswith(".zip"):
            with zipfile.ZipFile(path) as archive:
                entries = archive.infolist()
            names = [entry.filename for entry in entries]
            if names != sorted(names):
                faults.append(f"{path}: entries not sorted by name: {names}")
            for entry in entries:
                mode = entry.external_attr >> 16 & 0o777
                wanted = 0o755 if entry.is_dir() or mode & 0o111 else 0o644
                if mode != wanted:
                    faults.append(f"{path}: {entry.filename} has mode {mode:o}, not {wanted:o}")
                # A ZIP keeps times to two seconds, rounded either way.
                if abs(calendar.timegm(entry.date_time + (0, 0, 0)) - seconds) > 1:
                    faults.append(f"{path}: {entry.filename} has the time {entry.date_time}")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
