#!/usr/bin/env python3
"""Copies an ELF program with its GNU_STACK program header made void.

    without_gnu_stack.py PROGRAM COPY

Without that header the kernel gives a program an executable stack on many
CPUs, so the hardening check must notice it missing; no linker option leaves
it out on every CPU, so the copy is made by turning the header's type into
PT_NULL, which every loader skips.  Either word size, either byte order.
"""
import shutil
import struct
import sys

PT_NULL = 0
PT_GNU_STACK = 0x6474E551


def main(source, copy):
    data = bytearray(open(source, "rb").read())
    if data[:4] != b"\x7fELF":
        sys.exit(f"without_gnu_stack: {source} is not an ELF file")
    order = "<" if data[5] == 1 else ">"
    if data[4] == 2:  # 64-bit
        table, entry_size, count = struct.unpack_from(order + "Q14xHH", data, 0x20)
    else:
        table, entry_size, count = struct.unpack_from(order + "I10xHH", data, 0x1C)
    voided = 0
    for index in range(count):
        at = table + index * entry_size
        if struct.unpack_from(order + "I", data, at)[0] == PT_GNU_STACK:
            struct.pack_into(order + "I", data, at, PT_NULL)
            voided += 1
    if voided != 1:
        sys.exit(f"without_gnu_stack: {source} has {voided} GNU_STACK headers, not one")
    with open(copy, "wb") as out:
        out.write(data)
    shutil.copymode(source, copy)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
