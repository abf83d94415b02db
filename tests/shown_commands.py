#!/usr/bin/env python3
"""The shell commands a document shows for pasting: each of its ```sh
blocks that holds WORD, stripped, a line apart.

    shown_commands.py DOCUMENT WORD
"""
import re
import sys


def shown(text, word):
    return [block.strip() for block in re.findall(r"^```sh\n(.*?)^```$", text, re.S | re.M) if word in block]


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    print(*shown(open(sys.argv[1], encoding="utf-8").read(), sys.argv[2]), sep="\n")
