#!/usr/bin/env python3
"""Makes the web page: one HTML file holding everything it needs.

    make-page.py TEMPLATE PAGE_SCRIPT SHIM_SCRIPT NOTICES VERSION RIGHT_BOUND OUTPUT PROGRAM.wasm...

The template's @VERSION@, @NOTICES@ (text, escaped), @MODULES@ (each
WebAssembly module in base64, by program name, as JSON), @SHIM@ and @PAGE@
(scripts) are filled in, and what the page says of the right bound, all
from the one value the programs' headers state (see bound_words); then
@SCRIPT_HASHES@ and @STYLE_HASHES@, in its content security policy, with
the SHA-256 of each script and style element the page holds, so that
those, and nothing else, may run.
"""
import base64
import hashlib
import html
import json
import math
import os
import re
import sys
from fractions import Fraction


def script(path):
    text = open(path, encoding="utf-8").read()
    # Inside <script>, only "</script" ends the element, and "<!--" can upset
    # the parser: neither may appear in the text put there.
    if re.search(r"</script|<!--", text, re.I):
        sys.exit(f"make-page: {path} holds text that would end its <script> element early")
    return text


def grouped(value):
    """A number as the page writes it: one digit grouping, a true minus sign, and a fraction in lowest terms."""
    value = Fraction(value)
    whole = math.floor(abs(value))
    part = abs(value) - whole
    return ("\u2212" if value < 0 else "") + f"{whole:,}" + (f" {part.numerator}/{part.denominator}" if part else "")


def raised(number):
    return str(number).translate(str.maketrans("0123456789", "⁰¹²³⁴⁵⁶⁷⁸⁹"))


def bound_words(bound):
    """What the page's own text says of the right bound B, by placeholder: the bound itself (raw, in
    attributes, and grouped, in text), the area B³ / 3, the integral, the law both programs follow where d
    divides B, and the widths of its questions: the one below B, a divisor of B near B / 6 (six strips),
    and the width from B / 2 to B at which stripsum's two strips come nearest the area."""
    if bound < 2:
        sys.exit(f"make-page: a right bound of {bound} leaves the page nothing to ask")
    divisor = min((d for d in range(1, bound) if bound % d == 0), key=lambda d: (abs(6 * d - bound), d))
    # Two strips, 0 and d, give d³; the nearest to B³ / 3 without the exact third.
    lucky = min(range((bound + 1) // 2, bound), key=lambda d: (abs(3 * d ** 3 - bound ** 3), d))
    return {
        "@BOUND@": str(bound),
        "@BOUND_TEXT@": grouped(bound),
        "@AREA@": grouped(Fraction(bound ** 3, 3)),
        "@INTEGRAL@": f"∫₀{raised(bound)} x² dx = {grouped(bound)}³ / 3",
        "@LAW@": f"{grouped(bound)}·({grouped(bound)} − d)·({grouped(2 * bound)} − d) / 6",
        "@BELOW_BOUND@": str(bound - 1),
        "@DIVISOR@": str(divisor),
        "@LUCKY@": str(lucky),
    }


def main(arguments):
    if len(arguments) < 8 or not arguments[5].isdigit():
        sys.exit(__doc__)
    template, page_script, shim_script, notices, version, bound, output = arguments[:7]
    modules = {}
    for path in arguments[7:]:
        name = os.path.basename(path).removesuffix(".wasm")
        modules[name] = base64.b64encode(open(path, "rb").read()).decode("ascii")
    # Each placeholder is filled once, in this order, so that no text put in
    # is taken for a placeholder.
    values = {
        **{placeholder: html.escape(text) for placeholder, text in bound_words(int(bound)).items()},
        "@VERSION@": html.escape(version),
        "@NOTICES@": html.escape(open(notices, encoding="utf-8").read()),
        "@MODULES@": json.dumps(modules, sort_keys=True),
        "@SHIM@": script(shim_script),
        "@PAGE@": script(page_script),
    }
    parts = re.split("(" + "|".join(values) + ")", open(template, encoding="utf-8").read())
    page = "".join(values.get(part, part) for part in parts)
    for placeholder, pattern in (("@SCRIPT_HASHES@", r"<script>(.*?)</script>"), ("@STYLE_HASHES@", r"<style>(.*?)</style>")):
        hashes = [hashlib.sha256(content.encode("utf-8")).digest() for content in re.findall(pattern, page, re.S)]
        page = page.replace(placeholder, " ".join(f"'sha256-{base64.b64encode(digest).decode()}'" for digest in hashes), 1)
    temporary = output + ".new"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(page)
    os.replace(temporary, output)


if __name__ == "__main__":
    main(sys.argv[1:])
