#!/usr/bin/env python3
"""The areas the programs must print, worked out here rather than typed into
each test: the rectangles each program counts, added one by one.

    reference_area.py stripsum|stripsum-2 STRIP_WIDTH
    reference_area.py exact

stripsum counts a rectangle at every left edge below 600, the last one
overhanging 600 where the width does not divide it; stripsum-2 counts only
the strips that lie wholly below 600.  `exact` is the area itself, 600^3/3.
For positive widths, which is all the tests ask of it.
"""
import sys

RIGHT_BOUND = 600


def left_edge_sum(strip_width, count):
    return sum(strip_width * (k * strip_width) ** 2 for k in range(count))


def loop_area(strip_width):
    """stripsum's sum."""
    return left_edge_sum(strip_width, -(-RIGHT_BOUND // strip_width))


def formula_area(strip_width):
    """stripsum-2's sum."""
    return left_edge_sum(strip_width, RIGHT_BOUND // strip_width)


def exact_area():
    return RIGHT_BOUND ** 3 // 3


def main(arguments):
    if arguments == ["exact"]:
        print(exact_area())
    elif len(arguments) == 2 and arguments[0] in ("stripsum", "stripsum-2") and arguments[1].isdigit() \
            and int(arguments[1]) > 0:
        print((loop_area if arguments[0] == "stripsum" else formula_area)(int(arguments[1])))
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
