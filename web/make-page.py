#!/usr/bin/env python3
"""Makes the web page: one HTML file holding everything it needs.

    make-page.py TEMPLATE PAGE_SCRIPT SHIM_SCRIPT NOTICES VERSION OUTPUT PROGRAM.wasm...

The template's @VERSION@, @NOTICES@ (text, escaped), @MODULES@ (each
WebAssembly module in base64, by program name, as JSON), @SHIM@ and @PAGE@
(scripts) are filled in; then @SCRIPT_HASHES@ and @STYLE_HASHES@, in its
content security policy, with the SHA-256 of each script and style
element the page holds, so that those, and nothing else, may run.
"""
import base64
import hashlib
import html
import json
import os
import re
import sys


def script(path):
    text = open(path, encoding="utf-8").read()
    # Inside <script>, only "</script" ends the element, and "<!--" can upset
    # the parser: neither may appear in the text put there.
    if re.search(r"</script|<!--", text, re.I):
        sys.exit(f"make-page: {path} holds text that would end its <script> element early")
    return text


def main(arguments):
    if len(arguments) < 7:
        sys.exit(__doc__)
    template, page_script, shim_script, notices, version, output = arguments[:6]
    modules = {}
    for path in arguments[6:]:
        name = os.path.basename(path).removesuffix(".wasm")
        modules[name] = base64.b64encode(open(path, "rb").read()).decode("ascii")
    # Each placeholder is filled once, in this order, so that no text put in
    # is taken for a placeholder.
    parts = re.split(r"(@VERSION@|@NOTICES@|@MODULES@|@SHIM@|@PAGE@)", open(template, encoding="utf-8").read())
    values = {
        "@VERSION@": html.escape(version),
        "@NOTICES@": html.escape(open(notices, encoding="utf-8").read()),
        "@MODULES@": json.dumps(modules, sort_keys=True),
        "@SHIM@": script(shim_script),
        "@PAGE@": script(page_script),
    }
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
