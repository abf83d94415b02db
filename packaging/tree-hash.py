#!/usr/bin/env python3
"""Works out, as git would, the id of the tree a copy of the source holds,
so that a copy made by git archive, which has no repository, can still be
proven to hold the commit's files and nothing else.

    tree-hash.py SOURCE_DIR     prints the tree's id

git archive fills COMMIT in with the commit's id and its tree's ("$Format:%H
%T$" in the repository, .gitattributes' export-subst); here COMMIT counts as
that line, as the repository holds it.  A folder or file the tree's
.gitignore names (build/, __pycache__/) is no part of it, as for git; any
other file is, so a file added or changed changes the id.  Only the kinds of
file a tree holds are known: plain files (executable or not), symbolic links
and folders.
"""
import fnmatch
import hashlib
import os
import stat
import sys

# COMMIT as the repository holds it, before git archive fills it in.
COMMIT_IN_THE_REPOSITORY = b"$Format:%H %T$\n"


def ignored_patterns(source_dir):
    path = os.path.join(source_dir, ".gitignore")
    if not os.path.exists(path):
        return []
    lines = [line.strip() for line in open(path, encoding="utf-8")]
    return [line for line in lines if line and not line.startswith("#")]


def is_ignored(name, is_folder, patterns):
    for pattern in patterns:
        if pattern.endswith("/"):
            if is_folder and fnmatch.fnmatchcase(name, pattern[:-1].lstrip("/")):
                return True
        elif fnmatch.fnmatchcase(name, pattern.lstrip("/")):
            return True
    return False


def git_object(kind, content):
    header = f"{kind} {len(content)}\0".encode()
    return hashlib.sha1(header + content).digest()


def tree_id(folder, top, patterns):
    """The id of a folder's tree, or None for one git would not hold (empty)."""
    entries = []
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        mode = os.lstat(path).st_mode
        if folder == top and name == ".git" or is_ignored(name, stat.S_ISDIR(mode), patterns):
            continue
        if stat.S_ISDIR(mode):
            digest = tree_id(path, top, patterns)
            if digest is None:
                continue
            entries.append((name + "/", b"40000", name, digest))
        elif stat.S_ISLNK(mode):
            entries.append((name, b"120000", name, git_object("blob", os.readlink(path).encode())))
        elif stat.S_ISREG(mode):
            content = open(path, "rb").read()
            if folder == top and name == "COMMIT":
                content = COMMIT_IN_THE_REPOSITORY
            kind = b"100755" if mode & stat.S_IXUSR else b"100644"
            entries.append((name, kind, name, git_object("blob", content)))
        else:
            sys.exit(f"tree-hash: {path} is neither a file, a link nor a folder, which no git tree holds")
    if not entries:
        return None
    # git orders a tree's entries by name, a folder's as though it ended in a slash.
    entries.sort(key=lambda entry: entry[0].encode())
    body = b"".join(kind + b" " + name.encode() + b"\0" + digest for _, kind, name, digest in entries)
    return git_object("tree", body)


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__)
    source_dir = os.path.realpath(arguments[0])
    digest = tree_id(source_dir, source_dir, ignored_patterns(source_dir))
    print(digest.hex() if digest else "4b825dc642cb6eb9a060e54bf8d69288fbee4904")


if __name__ == "__main__":
    main(sys.argv[1:])
