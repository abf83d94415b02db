#!/usr/bin/env python3
"""The areas the programs must print, worked out here, and only here, for
every test in every language: the rectangles each program counts, added
one by one in exact integers, over the span from 0 to the right bound the
programs' headers state (cmake/right-bound.cmake reads it).

    reference_area.py stripsum|stripsum-2 STRIP_WIDTH   what it prints, or "rejected"
    reference_area.py exact                             the area itself, bound^3 / 3
    reference_area.py bound                             the right bound
    reference_area.py header OUTPUT                     the C++ tests' table, as a header

stripsum counts a rectangle at every left edge below the bound, the last
one overhanging it where the width does not divide it; stripsum-2 counts
only the strips that lie wholly below it.  A negative width gives
stripsum-2 the count of strips truncated toward zero, negative, and its
formula then adds the same strips, of width |d|, by their right edges.
"""
import functools
import os
import subprocess
import sys
from fractions import Fraction

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INT_MIN, INT_MAX = -2 ** 31, 2 ** 31 - 1
PROGRAMS = ("stripsum", "stripsum-2")


@functools.cache
def right_bound():
    """The right bound, as the programs' headers state it."""
    return int(subprocess.run(["cmake", "-P", os.path.join(SOURCE_DIR, "cmake", "right-bound.cmake")],
                              capture_output=True, text=True, check=True).stdout)


def left_edge_sum(strip_width, count):
    """The first `count` strips of width d, each as tall as y = x² at its left edge."""
    return sum(strip_width * (k * strip_width) ** 2 for k in range(count))


def right_edge_sum(strip_width, count):
    """The same strips, each as tall as y = x² at its right edge."""
    return sum(strip_width * (k * strip_width) ** 2 for k in range(1, count + 1))


def loop_area(strip_width):
    """stripsum's sum, for a positive width; None for any other, which it refuses."""
    if strip_width <= 0:
        return None
    return left_edge_sum(strip_width, -(-right_bound() // strip_width))


def formula_area(strip_width):
    """stripsum-2's sum, for a width other than 0, which it refuses."""
    if strip_width == 0:
        return None
    if strip_width > 0:
        return left_edge_sum(strip_width, right_bound() // strip_width)
    return right_edge_sum(-strip_width, right_bound() // -strip_width)


def area(program, strip_width):
    return (loop_area if program == "stripsum" else formula_area)(strip_width)


def exact_area():
    """The area under y = x² from 0 to the bound."""
    return Fraction(right_bound() ** 3, 3)


def widths():
    """The widths the C++ tests' table holds: every one within twice the
    bound either way, and a series of ever wider ones out to both ends of
    the 32-bit range."""
    near = 2 * right_bound()
    chosen = set(range(-near, near + 1))
    width = near + 1
    while width <= INT_MAX:
        chosen.update((width, -width))
        width += width // 7 + 1
    chosen.update((INT_MAX, -INT_MAX, INT_MIN))
    return sorted(chosen)


def header():
    rows = []
    for width in widths():
        cells = [area(program, width) for program in PROGRAMS]
        rows.append("    {" + ", ".join([str(width) if width != INT_MIN else "-2147483647 - 1"]
                                       + ["rejected" if cell is None else str(cell) for cell in cells]) + "},\n")
    return ("// Made by tests/reference_area.py, the one reference for what the programs\n"
            "// print: each program's area for each width, or `rejected` where it\n"
            "// refuses the width.\n"
            "#pragma once\n\n#include <cstdint>\n\nnamespace reference {\n\n"
            f"inline constexpr std::int64_t right_bound = {right_bound()};\n"
            "inline constexpr std::int64_t rejected = -1;  // no area is negative\n\n"
            "struct areas {\n    std::int32_t strip_width;\n    std::int64_t stripsum;\n"
            "    std::int64_t stripsum_2;\n};\n\n"
            f"inline constexpr areas table[] = {{\n{''.join(rows)}}};\n\n}}  // namespace reference\n")


def main(arguments):
    if arguments == ["exact"]:
        print(exact_area())
    elif arguments == ["bound"]:
        print(right_bound())
    elif len(arguments) == 2 and arguments[0] == "header":
        with open(arguments[1] + ".new", "w", encoding="utf-8") as output:
            output.write(header())
        os.replace(arguments[1] + ".new", arguments[1])
    elif len(arguments) == 2 and arguments[0] in PROGRAMS and arguments[1].lstrip("-").isdigit():
        printed = area(arguments[0], int(arguments[1]))
        print("rejected" if printed is None else printed)
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
