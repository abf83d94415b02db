#!/usr/bin/env python3
"""Opens the web page in headless Chromium and checks it against the native programs.

    web_test.py --page=HTML --native=BINDIR --axe=AXE_JS --chromium=PROGRAM --chromedriver=PROGRAM [--screenshot=PNG]
    web_test.py --page=HTML --chromium=PROGRAM --chromedriver=PROGRAM --screenshot=PNG --screenshot-only

The page, opened from disk, must:

- show, for each input of a table typed into it as a reader would, what
  the native programs in BINDIR print for the same bytes on standard input
  (the text and a line feed): standard output and error byte for byte, and
  the exit status, with one digit grouping and a true minus sign where it
  writes numbers itself;
- draw, at every width, the curve and the axes, and each program's
  rectangles, one by one or, where too narrow to draw apart, as one
  staircase, stripsum's overhang hatched, and name a rectangle of height 0;
- never show on its slider a width other than the one the programs ran on;
- end a burst of 100 slider moves, made in one task, on the last width's
  results; announce nothing at load or while typing, one sentence for
  Enter, for the slider once still and for each question pressed;
- say why each sum falls where it does and sum its strips four ways, tell
  what the programs read of the field, and answer its questions, all as
  worked out again here from the native programs' output;
- show what the programs print beside the field, in view with it; keep
  the width in the address (#d=599), with Back and Forward;
- chart, for every width from 1 to 600, what the modules print: the very
  points the native programs give, and, in a copy of the page whose two
  modules are swapped, the other program's, so that no point is worked
  out by the page itself; on log–log axes, titled and keyed, with the law
  marked only where it holds;
- follow a dark theme and forced colours, and print;
- be reached control by control with the keyboard alone, each with a focus
  ring of at least 3:1 against the page, and keep its controls in view
  beside the drawing on a phone;
- have no violation axe-core (AXE_JS) finds, with every disclosure open,
  at 320, 390, 768 and 1280 CSS pixels, at 400 % zoom and in the dark;
  never let the controls' bar cover the focus; not scroll sideways at 320;
  and write its drawings' words at least 11 pixels tall at 390;
- say so, in a browser without WebAssembly, and without JavaScript; where
  no worker runs, still answer every width and keep saying that the chart
  could not be made;
- fetch nothing, weigh at most 120 KB, and leave no error in the console.

With --screenshot, a picture of the page for d = 7, its starting state, is
saved; with --screenshot-only, that is all it does.
"""
import base64
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from fractions import Fraction

from reference_area import exact_area
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PROGRAMS = ("stripsum", "stripsum-2")
MOST_BYTES = 120 * 1024

# What a reader might type: widths each program accepts or rejects, the
# bounds, text, a width past 2147483647, blanks, a sign and trailing junk.
INPUTS = ("7", "600", "599", "1", "-2", "0", "abc", "2147483648", "99999999999", "  +12junk", "-600", "  0042")

# Width: rectangles counted by stripsum and by stripsum-2 ("none" where the
# program rejected the width), how many of stripsum's overhang 600, and how
# each is drawn at 1280 pixels: one by one, or as one staircase.
DRAWINGS = (
    ("7", "86", "85", 1, "rectangles", "rectangles"),
    ("600", "1", "1", 0, "rectangles", "rectangles"),
    ("599", "2", "1", 1, "rectangles", "rectangles"),
    ("50", "12", "12", 0, "rectangles", "rectangles"),
    ("1", "600", "600", 0, "staircase", "staircase"),
    ("2", "300", "300", 0, "staircase", "staircase"),
    ("3", "200", "200", 0, "staircase", "staircase"),
    ("-2", "none", "300", 0, "none", "staircase"),
    ("-200", "none", "3", 0, "none", "rectangles"),
    ("0", "none", "none", 0, "none", "none"),
    ("601", "1", "0", 0, "rectangles", "none"),
)

# Inputs, and the width the slider must show after each; None where it
# must show none, the width run not being one from 1 to 600.
SLIDER = (("601", None), ("1000", None), ("7", "7"), ("-2", None), ("0", None), ("abc", None), ("  +12junk", "12"),
          ("2147483648", None), ("600", "600"))


# How long a wait for the page, or a script run in it, may take before the
# page is taken to hang: long enough that a busy machine never reaches it.
PATIENCE = 1800


def browser(chromium, chromedriver, profile, *extra):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--no-default-browser-check", f"--user-data-dir={profile}", *extra):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)
    driver.set_script_timeout(PATIENCE)
    driver.set_page_load_timeout(PATIENCE)
    return driver


def screen(driver, width=None, height=None):
    """Shows the page on a screen of width by height CSS pixels, as a phone or a zoomed window would, or,
    without them, on the window's own again."""
    if width is None:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    else:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})


# The page's controls, each a stop of the Tab key: as a script run in the page, their names.
CONTROLS = ("[...document.querySelectorAll('input, button, summary, [tabindex]')]"
            "  .filter(e => !e.disabled && e.getClientRects().length)")


def each_run(driver, bindir, widths):
    """Each width typed into the page, and, for each program, the width as a number and what the native
    program prints for it."""
    for text in widths:
        enter(driver, text)
        for program in PROGRAMS:
            yield text, int(text), program, native(bindir, program, text)


def started(driver):
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
        "return document.getElementById('results').dataset.state === 'done';"))


def charted(driver):
    """Waits for the chart of all 1,200 runs."""
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
        "return document.getElementById('convergence').dataset.state === 'done';"))


def enter(driver, text):
    """Types `text` into the width field, as a reader would, and waits for
    the page to show the programs' answer to it."""
    field = driver.find_element(By.ID, "width")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    field.send_keys(text)
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
        "const r = document.getElementById('results');"
        "return r.dataset.state === 'done' && r.dataset.input === arguments[0];", text))


def shown(driver, program):
    return tuple(driver.execute_script(
        "const panel = document.getElementById('run-' + arguments[0]);"
        "return [panel.querySelector('.stdout').textContent, panel.querySelector('.stderr').textContent,"
        "        panel.querySelector('.status').textContent];", program))


def native(bindir, program, text):
    ran = subprocess.run([os.path.join(bindir, program)], input=(text + "\n").encode(), capture_output=True,
                         check=False)
    return ran.stdout.decode(), ran.stderr.decode(), str(ran.returncode)


def grouped(number):
    # A whole number the reference gives as a fraction is written as a whole number.
    if isinstance(number, Fraction) and number.denominator == 1:
        number = int(number)
    return f"{number:,}".replace("-", "\u2212")


def check_programs(driver, bindir):
    failures = []
    for text in INPUTS:
        enter(driver, text)
        for program in PROGRAMS:
            expected, actual = native(bindir, program, text), shown(driver, program)
            if actual != expected:
                failures.append(f"{program} for {text!r}: the page shows (output, error, status) {actual!r}, "
                                f"the native program prints {expected!r}")
            written = driver.execute_script(
                "const row = document.getElementById('area-' + arguments[0]);"
                "return [row.querySelector('.area').textContent, row.querySelector('.difference').textContent];",
                program)
            if expected[2] == "0":
                area = int(expected[0])
                difference = ("+" if area > exact_area() else "") + grouped(area - exact_area())
                if written != [grouped(area), difference]:
                    failures.append(f"{program} for {text!r}: the table writes {written}, not "
                                    f"{[grouped(area), difference]}")
    return failures


def drawn(driver, program):
    return driver.execute_script(
        "const figure = document.getElementById('figure-' + arguments[0]);"
        "const svg = figure.querySelector('svg');"
        "return [figure.dataset.rectangles, figure.dataset.drawn,"
        "        svg.querySelectorAll('rect.rectangle:not(.overhang)').length + svg.querySelectorAll('rect.overhang').length,"
        "        svg.querySelectorAll('path.staircase').length, svg.querySelectorAll('rect.overhang').length,"
        "        svg.querySelectorAll('polyline.curve').length, svg.querySelectorAll('line.axis').length,"
        "        svg.querySelectorAll('text').length,"
        "        document.getElementById('caption-' + arguments[0]).textContent];", program)


def exactly(value):
    """A fraction as the page writes it: the whole part grouped, then what is left in lowest terms."""
    whole = value.numerator // value.denominator
    rest = value - whole
    return grouped(whole) + (f" {rest.numerator}/{rest.denominator}" if rest else "")


# Widths whose sums the page explains: one that does not divide 600, the
# cancellation at 416, the widest on the slider, one strip, a divisor and a
# negative width, which stripsum-2 sums by right edges.
EXPLAINED = ("7", "416", "599", "600", "100", "-7")


def check_explanations(driver, bindir):
    """Why each sum falls where it does, and its strips summed four ways, worked out again here from the
    strips each program counts and what it printed."""
    area = exact_area()
    failures = []
    for text, d, program, (output, _, status) in each_run(driver, bindir, EXPLAINED):
        said, ways = driver.execute_script(
            "const why = document.getElementById('why-' + arguments[0]);"
            "return [why.querySelector('p')?.textContent ?? '',"
            "        [...why.querySelectorAll('tbody tr')].map(r => [r.cells[0].textContent, r.cells[1].textContent])];",
            program)
        if status != "0":
            if said or ways:
                failures.append(f"{program} refused {text}, yet the page explains its sum: {said!r}")
            continue
        printed, w = int(output), abs(d)
        n = 600 // w if program == "stripsum-2" else -(-600 // w)
        end, by_right = n * w, program == "stripsum-2" and d < 0
        left = sum(w * (k * w) ** 2 for k in range(n))
        right = sum(w * (k * w) ** 2 for k in range(1, n + 1))
        midpoints = sum(w * Fraction((2 * k + 1) * w, 2) ** 2 for k in range(n))
        under = Fraction(end ** 3, 3)
        own = f" (what {program} adds)"
        expected = [[f"left edges{'' if by_right else own}", exactly(Fraction(left))],
                    ["midpoints", exactly(midpoints)], ["the area under the curve", exactly(under)],
                    ["trapezoids", exactly(Fraction(left + right, 2))],
                    [f"right edges{own if by_right else ''}", exactly(Fraction(right))]]
        if ways != expected:
            failures.append(f"{program} at d = {text}: the four sums read {ways}, not {expected}")
        net = printed - area
        phrases = [f"the sum, {grouped(printed)}, is {exactly(abs(printed - under))} "
                   f"{'short of' if printed < under else 'more than'} the area under the curve from 0 to "
                   f"{grouped(end)}, {exactly(under)}.",
                   f"{program} ends {grouped(abs(net))} {'below' if net < 0 else 'above'} the area."]
        if end > 600:
            phrases.append(f"from 600 to {grouped(end)}, {exactly(under - area)}, is no part of the exact")
        elif end < 600:
            phrases.append(f"the area from {grouped(end)} to 600, {exactly(area - under)}, is missing too")
        failures += [f"{program} at d = {text}: the page does not say {phrase!r}: {said!r}"
                     for phrase in phrases if phrase not in said]
    return failures


# Widths whose sums the page writes out with the numbers put in, and lists
# strip by strip where there are few enough strips.
PUT_IN = ("7", "100", "599", "-7", "-200")


def check_sums_put_in(driver, bindir):
    """The sums with the numbers put in, and the strips one by one, worked out again here: the count each
    program takes, each strip's x, x², d·x² and running total, and the printed area they end on."""
    failures = []
    for text, d, program, (output, _, status) in each_run(driver, bindir, PUT_IN):
        said, rows, foot = driver.execute_script(
            "const table = document.getElementById('strip-caption-' + arguments[0])?.closest('table');"
            "return [document.getElementById('formula-' + arguments[0]).textContent,"
            "        table ? [...table.tBodies[0].rows].map(r => [...r.cells].map(c => c.textContent)) : null,"
            "        table ? table.tFoot.rows[0].cells[1].textContent : null];", program)
        if status != "0":
            if "did not accept the width" not in said:
                failures.append(f"{program} refused {text}, yet the page puts numbers in its sum: {said!r}")
            continue
        printed = int(output)
        if program == "stripsum":
            count = -(-600 // d)
            phrases = [f"m = ⌈600 / {grouped(d)}⌉ = {grouped(count)}"]
            edges = [k * d for k in range(count)]
        else:
            count = 600 // abs(d)
            phrases = [f"600 / {f'({grouped(d)})' if d < 0 else grouped(d)}, truncated toward zero, = "
                       f"{grouped(count if d > 0 else -count)}, and"]
            edges = [k * d for k in range(count)] if d > 0 else [k * abs(d) for k in range(1, count + 1)]
        phrases.append(f"= {grouped(printed)}; {program} printed {grouped(printed)}, the same.")
        failures += [f"{program} at d = {text}: the sum put in does not say {phrase!r}: {said!r}"
                     for phrase in phrases if phrase not in said]
        if count > 12:
            if rows is not None:
                failures.append(f"{program} at d = {text}: {count} strips listed one by one")
            continue
        total, expected = 0, []
        for k, x in enumerate(edges, start=0 if d > 0 else 1):
            total += abs(d) * x * x
            expected.append([grouped(k), grouped(x), grouped(x * x), grouped(abs(d) * x * x), grouped(total)])
        if rows != expected or foot != grouped(printed) or total != printed:
            failures.append(f"{program} at d = {text}: the strips read {rows} ending on {foot}, not {expected} "
                            f"ending on {grouped(printed)}")
    return failures


# What a reader may type in place of a whole number: a decimal point, a
# thousands separator, an exponent, trailing words, a true minus sign.
READINGS = ("7.5", "1,000", "1e2", "  +12junk", "42", "\u22127", "abc")


def check_reading(driver, bindir):
    """What the field says the programs read is what they read: the programs print for the part read alone
    what they print for the whole text, and what is marked unread is the rest of it."""
    failures = []
    for text in READINGS:
        enter(driver, text)
        read, unread, note = driver.execute_script(
            "const note = document.getElementById('reading');"
            "return [note.querySelector('code')?.textContent ?? null,"
            "        note.querySelector('mark.unread')?.textContent ?? null, note.textContent];")
        ran = [native(bindir, program, text) for program in PROGRAMS]
        if read is None:
            if any(status == "0" for _, _, status in ran) or unread != text:
                failures.append(f"for {text!r} the field says no width is read ({note!r}), where the programs "
                                f"print {ran}")
            if "\u2212" in text and "hyphen-minus" not in note:
                failures.append(f"for {text!r} the field does not say that only the hyphen-minus is a sign: {note!r}")
            continue
        rest = unread or ""
        if not text.endswith(read + rest) or text[:len(text) - len(read + rest)].strip():
            failures.append(f"for {text!r} the field marks {read!r} as read and {rest!r} as unread")
        elif [native(bindir, program, read) for program in PROGRAMS] != ran:
            failures.append(f"for {text!r} the field says the programs read {read!r}, but they print otherwise "
                            f"for {read!r} alone")
    return failures


def check_answer_in_view(driver, page, bindir):
    """What the programs print, or their message and status, beside the field and in view with it, on a
    small phone at 400 % zoom, on a phone and on a desktop."""
    failures = []
    for width, height in ((320, 256), (390, 844), (1280, 957)):
        screen(driver, width, height)
        driver.get(page)
        started(driver)
        for text in ("7", "abc", "0", "599"):
            enter(driver, text)
            shown_answers, out_of_view = driver.execute_script(
                "const seen = (e) => { const r = e.getBoundingClientRect(); return r.top >= -1 && r.bottom <= innerHeight + 1; };"
                "return [['stripsum', 'stripsum-2'].map(n => document.querySelector(`#answer-${n} samp`).textContent),"
                "        ['width', 'answer'].filter(id => !seen(document.getElementById(id)))];")
            for program, answer in zip(PROGRAMS, shown_answers):
                output, error, status = native(bindir, program, text)
                expected = output.strip() if status == "0" else f"{error.strip()} (exit status {status})"
                if answer != expected:
                    failures.append(f"at {width} by {height}, for {text!r}, beside the field {program} shows "
                                    f"{answer!r}, not {expected!r}")
            if out_of_view:
                failures.append(f"at {width} by {height}, for {text!r}, {' and '.join(out_of_view)} out of view")
    screen(driver)
    return failures


def check_presets(driver, page, bindir):
    """Each preset asks its question, as its description; pressed from the keyboard, it runs its width and
    shows and announces an answer that holds what each program printed or said."""
    failures = []
    driver.get(page)
    started(driver)
    widths = driver.execute_script("return [...document.querySelectorAll('#presets button')].map(b => b.dataset.width);")
    for width in widths:
        question = driver.execute_script(
            "const b = document.querySelector(`#presets button[data-width='${arguments[0]}']`);"
            "b.focus(); return document.getElementById(b.getAttribute('aria-describedby'))?.textContent ?? '';", width)
        if not question.endswith("?"):
            failures.append(f"the preset for {width} is described by {question!r}, not by a question")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
            "return document.getElementById('results').dataset.input === arguments[0];", width))
        told, hidden, heard = driver.execute_script(
            "const t = document.getElementById('told-' + arguments[0]);"
            "return [t.textContent, t.hidden, document.getElementById('status').textContent];", width)
        if hidden or heard != told:
            failures.append(f"the preset for {width}: its answer is {'hidden' if hidden else 'shown'} and the page "
                            f"announced {heard!r}")
        for program in PROGRAMS:
            output, error, status = native(bindir, program, width)
            part = f"{program} printed {grouped(int(output))}" if status == "0" else error.strip()
            if part not in told:
                failures.append(f"the preset for {width} answers {told!r}, without {part!r}")
    return failures


def check_address(driver, page, bindir):
    """The width in the address: a link to #d=599 opens at 599; widths tried are steps of Back and
    Forward; and what the address holds is only ever text for the programs."""
    failures = []
    ran = lambda: driver.execute_script("return document.getElementById('results').dataset.input;")
    driver.get("about:blank")
    driver.get(page + "#d=599")
    started(driver)
    if ran() != "599" or any(shown(driver, p) != native(bindir, p, "599") for p in PROGRAMS):
        failures.append(f"opened at #d=599, the page ran {ran()!r}")
    for text in ("7", "100"):
        enter(driver, text)
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script("return location.hash;") == f"#d={text}")
    for step, expected in ((driver.back, "7"), (driver.back, "599"), (driver.forward, "7")):
        step()
        try:
            WebDriverWait(driver, 30).until(lambda d: ran() == expected)
        except TimeoutException:
            failures.append(f"{step.__name__} after 599, 7 and 100 ran {ran()!r}, not {expected!r}")
    driver.get("about:blank")
    driver.get(page + "#d=%3Cimg%20src%3Dx%20id%3Dinjected%3E")
    started(driver)
    if driver.execute_script("return document.getElementById('injected') !== null;") or ran() != "<img src=x id=injected>":
        failures.append(f"a width in the address made into markup, or not run as text: {ran()!r}")
    return failures


def check_sweep_gives_way(driver, page):
    """A width typed while the chart's runs go on is answered before they end."""
    driver.get(page)
    started(driver)
    state, answered = driver.execute_async_script(
        "const done = arguments[arguments.length - 1], chart = document.getElementById('convergence');"
        "const field = document.getElementById('width');"
        "setTimeout(() => { field.value = '42'; field.dispatchEvent(new Event('input'));"
        "  done([chart.dataset.state, document.getElementById('results').dataset.input]); }, 0);")
    if state != "running" or answered != "42":
        return [f"a width typed during the chart's runs was answered ({answered!r}) with the runs {state}"]
    return []


def check_strip_tables(driver):
    """Where a program counts too many strips to list, the least width that gives few enough,
    worked out again: stripsum counts ⌈600 / d⌉ strips, stripsum-2 ⌊600 / d⌋."""
    enter(driver, "7")
    said = driver.execute_script("return document.getElementById('strip-tables').textContent;")
    most = 12
    counts = {"stripsum": lambda d: -(-600 // d), "stripsum-2": lambda d: 600 // d}
    failures = []
    for program, count in counts.items():
        least = min(d for d in range(1, 601) if all(count(wider) <= most for wider in range(d, 601)))
        phrase = f"{program} counts {count(7)} strips at d = 7: too many to list one by one; widths of {least} and more"
        if phrase not in said:
            failures.append(f"the strip tables do not say {phrase!r}: {said!r}")
    return failures


def check_drawings(driver):
    failures = []
    for width in (320, 390, 768, 1280):
        driver.set_window_size(width, 1000)
        broken = driver.execute_script(
            "return [...document.querySelectorAll('code')].filter(c => c.getClientRects().length > 1)"
            "  .map(c => c.textContent);")
        failures += [f"at {width} pixels {name} breaks across lines" for name in sorted(set(broken))]
    for text, stripsum_count, stripsum_2_count, overhanging, stripsum_way, stripsum_2_way in DRAWINGS:
        enter(driver, text)
        for program, count, way in zip(PROGRAMS, (stripsum_count, stripsum_2_count), (stripsum_way, stripsum_2_way)):
            said, how, rectangles, staircases, overhangs, curves, axes, labels, caption = drawn(driver, program)
            where = f"{program} for {text}"
            if curves != 1 or axes < 2 or labels < 8:
                failures.append(f"{where}: {curves} curves, {axes} axes and {labels} labels drawn")
            if said != count or how != way:
                failures.append(f"{where}: expected {count} rectangles drawn as {way}; the page says {said}, as {how}")
            elif way == "rectangles" and rectangles != int(count):
                failures.append(f"{where}: {rectangles} rectangles drawn, not {count}")
            elif way == "staircase" and staircases != 1:
                failures.append(f"{where}: {staircases} staircases drawn, not one")
            expected_overhangs = overhanging if program == "stripsum" else 0
            if overhangs != expected_overhangs:
                failures.append(f"{where}: {overhangs} rectangles hatched as overhanging 600, expected {expected_overhangs}")
            if count.isdigit() and int(count) > 0 and int(text) > 0 and "height 0" not in caption:
                failures.append(f"{where}: the caption does not name the rectangle of height 0: {caption!r}")
            if ("is hatched" in caption) != (overhangs > 0):
                failures.append(f"{where}: {overhangs} rectangles hatched, and the caption says {caption!r}")
            if overhangs:
                hatched = driver.execute_script("return getComputedStyle(document.querySelector('rect.overhang')).fill;")
                if "url(" not in hatched:
                    failures.append(f"{where}: the overhang is filled with {hatched}, not a hatching")
    return failures


def pixels(png):
    """(width, channels a pixel, rows of bytes) of a PNG picture as Chromium takes them: 8 bits a channel,
    RGB or RGBA."""
    chunks, offset = {}, 8
    while offset < len(png):
        length, kind = struct.unpack(">I4s", png[offset:offset + 8])
        chunks.setdefault(kind, []).append(png[offset + 8:offset + 8 + length])
        offset += 12 + length
    width, height, depth, colour = struct.unpack(">IIBB", chunks[b"IHDR"][0][:10])
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"a PNG of depth {depth} and colour type {colour}")
    step = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(b"".join(chunks[b"IDAT"])), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left, up = line[x - step] if x >= step else 0, previous[x]
            corner = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + best[2]) & 255
        rows.append(line)
        previous = line
    return width, step, rows


def thumb_at(driver):
    """Where the slider's thumb is drawn, as a fraction of its width, or None
    where no thumb is drawn: the pixels of stripsum's blue in a picture of it."""
    width, step, rows = pixels(driver.find_element(By.ID, "slider").screenshot_as_png)
    columns = [x for row in rows for x in range(width) if abs(row[step * x] - 0x2f) < 24 and
               abs(row[step * x + 1] - 0x6d) < 24 and abs(row[step * x + 2] - 0xb5) < 24]
    return sum(columns) / len(columns) / width if len(columns) > 20 else None


def check_slider(driver):
    failures = []
    for text, width in SLIDER:
        enter(driver, text)
        value, said = driver.execute_script(
            "const s = document.getElementById('slider'); return [s.value, s.getAttribute('aria-valuetext')];")
        at = thumb_at(driver)
        if width is None and (at is not None or not said.startswith("none")):
            failures.append(f"after {text!r} the slider shows a width (its thumb drawn at {at}, and it says {said!r}), "
                            f"where no width from 1 to 600 was run")
        if width is not None and (at is None or abs(at - (int(width) - 1) / 599) > 0.05 or value != width or
                                  said != width):
            failures.append(f"after {text!r} the slider shows {value} (its thumb drawn at {at}, and it says "
                            f"{said!r}), not {width}")
    return failures


# A width off the slider, a key pressed on the slider, and the width the
# page must then run: the slider starts from the end nearest the width
# read, never from a width half typed on the way (60 on the way to 601).
SLIDER_FROM = (("601", "Left", "599"), ("1000", "Right", "1000"), ("1000", "Left", "599"), ("-7", "Right", "2"))
ARROWS = {"Left": Keys.ARROW_LEFT, "Right": Keys.ARROW_RIGHT}


def check_slider_from_off_widths(driver):
    failures = []
    for text, key, expected in SLIDER_FROM:
        enter(driver, text)
        driver.find_element(By.ID, "slider").send_keys(ARROWS[key])
        driver.execute_script("return new Promise((done) => setTimeout(done, 500));")
        started(driver)
        ran = driver.execute_script("return document.getElementById('results').dataset.input;")
        if ran != expected:
            failures.append(f"after {text!r}, {key} on the slider runs {ran!r}, "
                            f"not {expected!r}")
    return failures


def check_redrawn_on_width_only(driver):
    """The chart is drawn again when its width changes, and not when a width typed changes the page's height."""
    driver.set_window_size(390, 844)
    enter(driver, "7")
    charted(driver)
    driver.execute_script("return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 200)));")
    driver.execute_script(
        "window.redrawn = 0;"
        "new MutationObserver(() => window.redrawn++).observe(document.getElementById('chart'), { childList: true });")
    for text in ("599", "abc", "-7", "1", "600", "7"):
        enter(driver, text)
    driver.execute_script("return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 200)));")
    failures = []
    typed = driver.execute_script("return window.redrawn;")
    if typed:
        failures.append(f"at 390 pixels the chart was drawn again {typed} times for six widths typed")
    driver.set_window_size(800, 844)
    try:
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script("return window.redrawn > 0;"))
    except TimeoutException:
        failures.append("the chart was not drawn again when the window grew from 390 to 800 pixels")
    return failures


def check_burst(driver, bindir):
    """100 slider moves in one task, then the results of the last."""
    driver.get_log("browser")
    driver.execute_script(
        "const slider = document.getElementById('slider');"
        "for (let i = 0; i < 100; i++) {"
        "  slider.value = String(1 + (i * 37) % 600);"
        "  slider.dispatchEvent(new Event('input', { bubbles: true }));"
        "}")
    last = str(1 + (99 * 37) % 600)
    try:
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
            "const r = document.getElementById('results');"
            "return r.dataset.state !== 'running' && r.dataset.input === arguments[0];", last))
    except TimeoutException:
        ended = driver.execute_script("return document.getElementById('results').dataset.input;")
        return [f"after 100 slider moves the page shows the results for {ended!r}, not for the last width, {last}"]
    failures = []
    for program in PROGRAMS:
        expected, actual = native(bindir, program, last), shown(driver, program)
        if actual != expected:
            failures.append(f"after 100 slider moves {program} shows {actual!r}, not the last width's {expected!r}")
    if driver.execute_script("return document.getElementById('results').dataset.state;") != "done":
        failures.append("after 100 slider moves the results are not marked as done")
    errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] in ("SEVERE", "WARNING")]
    failures += [f"after 100 slider moves, the browser's console: {message}" for message in errors]
    return failures


def check_announcements(driver, page):
    """Nothing read aloud at load; typing, slow or fast, is shown and not read aloud; Enter and the slider,
    once still, give one sentence each; an emptied field, a short one."""
    driver.get(page)
    started(driver)
    pause = "return new Promise((done) => setTimeout(done, arguments[0]));"
    driver.execute_script(pause, 1500)
    said = driver.execute_script("return document.getElementById('status').textContent;")
    if said:
        return [f"at load, with nothing asked, the page announced {said!r}"]
    driver.execute_script(
        "window.heard = [];"
        "new MutationObserver(() => window.heard.push(document.getElementById('status').textContent))"
        "  .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });")
    failures = []
    field = driver.find_element(By.ID, "width")
    for way, gap in (("slowly", 1000), ("fast", 0)):
        driver.execute_script("window.heard = [];")
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        for key in "600":
            field.send_keys(key)
            driver.execute_script(pause, gap)
        driver.execute_script(pause, 1500)
        typed = driver.execute_script("return window.heard;")
        field.send_keys(Keys.ENTER)
        driver.execute_script(pause, 1500)
        heard = driver.execute_script("return window.heard;")[len(typed):]
        if typed or len(heard) != 1 or not heard[0].startswith("For d = 600:") or "stripsum printed 0" not in heard[0]:
            failures.append(f"typing 600 {way} was announced as {typed}, then Enter as {heard}; expected nothing, "
                            "then one sentence about d = 600")
    # The slider, moved three times in a row, is heard once, for where it stopped.
    driver.execute_script("window.heard = [];")
    slider = driver.find_element(By.ID, "slider")
    slider.send_keys(Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ARROW_LEFT)
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script("return window.heard.length > 0;"))
    driver.execute_script(pause, 1500)
    heard = driver.execute_script("return window.heard;")
    if len(heard) != 1 or not heard[0].startswith("For d = 597:"):
        failures.append(f"three steps of the slider from 600 were announced as {heard}; expected one, for 597")
    # An emptied field is no question: a few words say so, not both programs' refusals.
    driver.execute_script("window.heard = [];")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    field.send_keys(Keys.ENTER)
    driver.execute_script(pause, 1500)
    heard = driver.execute_script("return window.heard;")
    enter(driver, "7")
    if len(heard) != 1 or len(heard[0].split()) > 6:
        failures.append(f"emptying the field was announced as {heard}; expected one short sentence")
    return failures


def check_chart_caption(driver, expected):
    """What the chart's caption says of the sums, worked out again from the native programs' output."""
    area = exact_area()
    printed = {program: {d: int(output) for d, (output, _, status) in runs.items() if status == "0"}
               for program, runs in expected.items()}
    loop, formula = printed["stripsum"], printed["stripsum-2"]
    divisors = [d for d in loop if 600 % d == 0]
    others = [d for d in loop if 600 % d]
    above = [d for d in others if loop[d] > area]
    worst = max(above, key=lambda d: loop[d])
    closest = min(others, key=lambda d: abs(loop[d] - area))
    # The slope between the two largest numbers of strips at widths that divide 600, as the page states it.
    slope = math.log((area - formula[1]) / (area - formula[2])) / math.log(600 / 300)
    said = [f"lies from the exact {grouped(area)}",
            f"From n = 300 to 600 strips the distance goes from {grouped(area - formula[2])} to "
            f"{grouped(area - formula[1])}: a slope of {grouped(round(slope, 2)).rstrip('0').rstrip('.')}, as for any left sum",
            f"At {grouped(len(above))} of those {grouped(len(others))} widths",
            f"more than the area, most at d = {worst}, by {grouped(loop[worst] - area)};",
            f"at the other {grouped(len(others) - len(above))} it prints less",
            f"closest, {grouped(abs(loop[closest] - area))} from the area, at d = {closest},"]
    if all(value <= area for value in formula.values()):
        said.append("stripsum-2 never counts past 600 and never prints more than the area.")
    if all(loop[d] == formula[d] == 100 * (600 - d) * (1200 - d) for d in divisors):
        said.append(f"Where d divides 600 both programs print 100·(600 − d)·(1200 − d), which tends to {grouped(area)} "
                    f"as d shrinks: at d = 1 they are {grouped(area - loop[1])} from it.")
    caption = driver.execute_script("return document.getElementById('chart-caption').textContent;")
    return [f"the chart's caption does not say {phrase!r}: {caption!r}" for phrase in said if phrase not in caption]


def check_log_axes(driver):
    """Each point placed by log n and by the log of its distance from the area, on one scale; the law's crosses at
    the widths dividing 600 only, each on both programs' points there; both axes titled; every kind of mark keyed."""
    area = exact_area()
    found = driver.execute_script(
        "return [...document.querySelectorAll('#chart circle.point')].map(p => [p.dataset.program, Number(p.dataset.d),"
        "  p.dataset.printed, Number(p.getAttribute('cx')), Number(p.getAttribute('cy'))]);")
    strips = {"stripsum": lambda d: -(-600 // d), "stripsum-2": lambda d: 600 // d}
    marks = [(math.log10(strips[program](d)), math.log10(abs(int(printed) - area)), cx, cy)
             for program, d, printed, cx, cy in found]
    failures = []
    for axis, (value, place) in (("n", (0, 2)), ("the distance", (1, 3))):
        low, high = min(marks, key=lambda m: m[value]), max(marks, key=lambda m: m[value])
        scale = (high[place] - low[place]) / (high[value] - low[value])
        astray = [m for m in marks if abs(low[place] + (m[value] - low[value]) * scale - m[place]) > 0.5]
        if astray:
            failures.append(f"{len(astray)} of the chart's points are not placed by the log of {axis}")
    crosses = driver.execute_script(
        "return [...document.querySelectorAll('#chart path.law')].map(p => [Number(p.dataset.d),"
        "  ...p.getAttribute('d').split(' ').slice(1, 3).map(Number)]);")
    if sorted(d for d, _, _ in crosses) != [d for d in range(1, 601) if 600 % d == 0]:
        failures.append(f"the law is marked at {sorted(d for d, _, _ in crosses)}, not at the widths dividing 600")
    for d, x, y in crosses:
        under = [program for program, at, _, cx, cy in found if at == d and abs(cx - x - 4) < 1 and abs(cy - y - 4) < 1]
        if sorted(under) != sorted(PROGRAMS):
            failures.append(f"the law's cross at d = {d} lies on the points of {under}, not of both programs")
    titles = driver.execute_script("return [...document.querySelectorAll('#chart text')].map(t => t.textContent)"
                                   "  .filter(t => t.includes('(log scale)'));")
    if len(titles) != 2:
        failures.append(f"the chart's axes are titled {titles}, not one title each, on log scales")
    unkeyed = driver.execute_script(
        "return ['point.stripsum', 'point.stripsum-2', 'law', 'midpoint', 'current']"
        "  .filter(c => document.querySelector(`#chart .${c}`) && !document.querySelector(`#chart-key .key.${c.split('.').pop()}`));")
    failures += [f"the chart draws {mark} marks that its key does not name" for mark in unkeyed]
    return failures


def check_chart(driver, bindir, page, chromium, chromedriver):
    """The chart's points are what the modules print, for every width."""
    failures = []
    expected = {program: {d: native(bindir, program, str(d)) for d in range(1, 601)} for program in PROGRAMS}

    def points(of_driver):
        charted(of_driver)
        return of_driver.execute_script(
            "return [...document.querySelectorAll('#chart circle.point')]"
            "  .map(p => [p.dataset.program, Number(p.dataset.d), p.dataset.printed]);")

    def compare(found, source, where):
        faults = []
        seen = {(program, d): printed for program, d, printed in found}
        for program in PROGRAMS:
            for d in range(1, 601):
                output, _, status = expected[source[program]][d]
                want = output if status == "0" else None
                if seen.get((program, d)) != want:
                    faults.append(f"{where}: the chart's {program} at d = {d} is {seen.get((program, d))}, "
                                  f"where {source[program]} prints {want}")
        return faults[:5]

    failures += compare(points(driver), {program: program for program in PROGRAMS}, "the chart")
    failures += check_chart_caption(driver, expected)
    failures += check_log_axes(driver)
    # The two series told apart by more than hue: their fills differ in lightness.
    fills = driver.execute_script(
        "return ['stripsum', 'stripsum-2'].map((name) =>"
        "  getComputedStyle(document.querySelector(`#chart circle.point.${CSS.escape(name)}:not(.divisor)`)).fill);")
    if contrast(*fills) < 3:
        failures.append(f"the chart's two series are told apart by hue alone: {fills[0]} and {fills[1]}")
    marked = driver.execute_script("return document.getElementById('chart').dataset.current;")
    if marked != driver.execute_script("return document.getElementById('slider').value;"):
        failures.append(f"the chart marks d = {marked!r}, not the width shown")
    # The same page with its two modules swapped: every point must follow the modules.
    text = open(page, encoding="utf-8").read()
    match = re.search(r'(<script type="application/json" id="modules">)(.*?)(</script>)', text, re.S)
    modules = json.loads(match.group(2))
    swapped = dict(zip(PROGRAMS, (modules["stripsum-2"], modules["stripsum"])))
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, "swapped.html")
        with open(copy, "w", encoding="utf-8") as output:
            output.write(text[:match.start(2)] + json.dumps(swapped, sort_keys=True) + text[match.end(2):])
        with tempfile.TemporaryDirectory() as profile:
            other = browser(chromium, chromedriver, profile)
            try:
                other.get("file://" + copy)
                failures += compare(points(other), {"stripsum": "stripsum-2", "stripsum-2": "stripsum"},
                                    "with the modules swapped, the chart")
            finally:
                other.quit()
    return failures


def luminance(colour):
    channels = [int(value) / 255 for value in re.findall(r"[\d.]+", colour)[:3]]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(one, other):
    lighter, darker = sorted((luminance(one), luminance(other)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def check_keyboard(driver, page):
    """Every control, in order, by keyboard alone, each with its focus shown."""
    failures = []
    driver.get(page)
    started(driver)
    driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
    name = "(e => e.id || e.dataset.width || e.textContent.trim().slice(0, 24))"
    controls = driver.execute_script(f"return {CONTROLS}.map({name});")
    reached = []
    body = driver.find_element(By.TAG_NAME, "body")
    body.send_keys(Keys.TAB)
    for _ in range(len(controls) + 2):
        focused, ring, ring_colour, background = driver.execute_script(
            "const e = document.activeElement, s = getComputedStyle(e);"
            f"return [e === document.body ? 'BODY' : {name}(e), s.outlineStyle !== 'none' ? parseFloat(s.outlineWidth) : 0,"
            "        s.outlineColor, getComputedStyle(document.body).backgroundColor];")
        if focused == "BODY" or focused in reached:
            break
        reached.append(focused)
        if ring < 2 or contrast(ring_colour, background) < 3:
            failures.append(f"the focus on {focused} is not shown clearly: a {ring}-pixel ring of {ring_colour}")
        driver.switch_to.active_element.send_keys(Keys.TAB)
    if reached != controls:
        failures.append(f"the keyboard reaches {reached}, where the page's controls are {controls}")
    # The width set with the keyboard alone: a preset, then the slider's arrow keys.
    driver.execute_script("document.querySelector('#presets button[data-width=\"100\"]').focus();")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    driver.find_element(By.ID, "slider").send_keys(Keys.ARROW_RIGHT)
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
        "return document.getElementById('results').dataset.input === '101';"))
    return failures


def check_focus_uncovered(driver, page):
    """At every Tab stop, forward and back, the focused control is in view and not under the controls'
    bar, on a phone and at 400 % zoom of a 1280 by 1024 screen."""
    failures = []
    for width, height in ((390, 844), (320, 256)):
        screen(driver, width, height)
        driver.get(page)
        started(driver)
        driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
        count = driver.execute_script(f"return {CONTROLS}.length;")
        # From the top of the page to its last control, then back from there.
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);")
        for key, way in ((Keys.TAB, "forward"), (Keys.SHIFT + Keys.TAB, "back")):
            for _ in range(count):
                driver.switch_to.active_element.send_keys(key)
                name, covered = driver.execute_script(
                    "const e = document.activeElement, bar = document.getElementById('controls');"
                    "if (e === document.body) return ['BODY', null];"
                    "const r = e.getBoundingClientRect(), b = bar.getBoundingClientRect();"
                    "const onBar = bar.contains(e), stuck = getComputedStyle(bar).position === 'sticky';"
                    "const fits = r.height <= innerHeight - b.bottom;"
                    "const under = fits ? r.top < b.bottom - 1 : r.bottom <= b.bottom;"
                    "const hidden = r.bottom <= 0 || r.top >= innerHeight ? 'out of view'"
                    "  : !onBar && stuck && under ? `under the controls (${Math.round(b.bottom - r.top)} px)`"
                    "  : null;"
                    "return [e.id || e.dataset.width || e.textContent.trim().slice(0, 24), hidden];")
                if covered:
                    failures.append(f"at {width} by {height} pixels, going {way}, {name} is {covered}")
    screen(driver)
    return failures


# The sizes axe-core checks the page at: a small phone, a phone, a tablet, a
# desktop, and 400 % zoom of a 1280 by 1024 screen; and the widths, one
# that does not divide 600, the widest on the slider, one past it, and one
# that is refused.
AXE_SIZES = ((320, 900), (390, 844), (768, 1024), (1280, 900), (320, 256))
AXE_WIDTHS = ("7", "599", "601", "abc")


def check_axe(driver, page, axe):
    failures = []
    source = open(axe, encoding="utf-8").read()
    for width, height in AXE_SIZES:
        screen(driver, width, height)
        driver.get(page)
        started(driver)
        charted(driver)
        driver.execute_script(source)
        for text in AXE_WIDTHS:
            enter(driver, text)
            driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
            found = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document).then((r) => done(r.violations.map((v) =>"
                "  `${v.id} (${v.impact}): ${v.nodes.length} nodes, ${v.nodes[0].target}: ${v.help}`)),"
                "  (e) => done([`axe failed: ${e}`]));")
            failures += [f"axe at {width} by {height} pixels, for {text}: {violation}" for violation in found]
    screen(driver)
    return failures


def media(driver, kind="", **features):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "media": kind, "features": [{"name": name.replace("_", "-"), "value": value} for name, value in features.items()]})


# What must stand out from the drawings' ground, by what paints it.
DRAWN = (("svg text", "fill"), (".curve", "stroke"), (".axis", "stroke"), ("#chart .point.stripsum", "fill"),
         ("#chart .point.stripsum-2", "stroke"), ("#chart .law", "stroke"), ("#chart .midpoint", "stroke"),
         ("#chart .current", "stroke"))


def check_themes(driver, page, axe):
    """At night: a dark page, every drawn mark and all text clear of its ground, and nothing axe-core finds.
    Where the system forces its colours: the slider's track still drawn. On paper: the drawings, the sums and
    the tables, and none of the controls, within a page's width; and Chromium makes a PDF of it."""
    failures = []
    media(driver, prefers_color_scheme="dark")
    driver.get(page)
    started(driver)
    enter(driver, "7")
    charted(driver)
    ground, ink, marks = driver.execute_script(
        "const style = getComputedStyle(document.body), svg = getComputedStyle(document.querySelector('svg'));"
        "return [style.backgroundColor, style.color, arguments[0].map(([s, p]) => {"
        "  const e = document.querySelector(s); return [s, e ? getComputedStyle(e)[p] : null, svg.backgroundColor]; })];",
        [list(pair) for pair in DRAWN])
    if luminance(ground) > 0.1 or contrast(ground, ink) < 7:
        failures.append(f"dark: the page is {ground} with text in {ink}")
    for selector, colour, behind in marks:
        if colour is None or contrast(colour, behind) < 3:
            failures.append(f"dark: {selector} is drawn in {colour} on {behind}")
    driver.execute_script(open(axe, encoding="utf-8").read())
    driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
    found = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document).then((r) => done(r.violations.map((v) => `${v.id}: ${v.nodes[0].target}`)), (e) => done([`${e}`]));")
    failures += [f"dark: axe finds {violation}" for violation in found]

    media(driver, forced_colors="active")
    driver.get(page)
    started(driver)
    enter(driver, "601")
    width, step, rows = pixels(driver.find_element(By.ID, "slider").screenshot_as_png)
    ground = rows[0][:3]
    drawn = max(sum(1 for x in range(width) if any(abs(row[step * x + c] - ground[c]) > 60 for c in range(3)))
                for row in rows)
    if drawn < 0.8 * width:
        failures.append(f"forced colours: the slider's track is drawn across {drawn} of its {width} pixels")

    media(driver, "print")
    driver.set_window_size(718, 1000)
    driver.get(page)
    started(driver)
    enter(driver, "7")
    missing, shown_controls, overflow = driver.execute_script(
        "const seen = (e) => e !== null && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';"
        "return [['#figure-stripsum svg', '#figure-stripsum-2 svg', '#why-stripsum table', '#why-stripsum-2 table',"
        "         '#formula-stripsum p', '#formula-stripsum-2 p', '#areas', '#strip-tables']"
        "          .filter(s => !seen(document.querySelector(s))),"
        "        ['#slider', '#presets button'].filter(s => seen(document.querySelector(s))),"
        "        document.documentElement.scrollWidth - document.documentElement.clientWidth];")
    failures += [f"on paper, {selector} is not shown" for selector in missing]
    failures += [f"on paper, {selector} is shown, where it can do nothing" for selector in shown_controls]
    if overflow > 0:
        failures.append(f"on paper, the page is {overflow} pixels wider than the sheet")
    media(driver)
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {"printBackground": True})["data"])
    sheets = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
    if not pdf.startswith(b"%PDF") or sheets < 2:
        failures.append(f"printed, the page gives {sheets} sheets of PDF")
    driver.set_window_size(1280, 1000)
    return failures


def check_small_screens(driver, page):
    failures = []
    driver.set_window_size(320, 700)
    driver.get(page)
    started(driver)
    for text in ("7", "599", "-2", "99999999999"):
        enter(driver, text)
        overflow = driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
        if overflow > 0:
            failures.append(f"at 320 pixels, for {text}, the page scrolls sideways by {overflow} pixels")
        driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
        cut = driver.execute_script(
            "return [...document.querySelectorAll('caption')].filter((c) => {"
            "  const r = c.getBoundingClientRect(), h = c.closest('.table-holder').getBoundingClientRect();"
            "  return r.width && (r.left < h.left - 1 || r.right > h.right + 1); }).map((c) => c.textContent);")
        failures += [f"at 320 pixels, for {text}, the caption {caption!r} runs past its table's frame" for caption in cut]
    driver.set_window_size(390, 844)
    enter(driver, "7")
    charted(driver)
    # Each drawing in view, where it is laid out, then its words.
    smallest = driver.execute_script(
        "return Math.min(...[...document.querySelectorAll('.drawing svg, #chart svg')].flatMap((svg) => {"
        "  svg.scrollIntoView(); return [...svg.querySelectorAll('text')].map(t => t.getBoundingClientRect().height); }));")
    if smallest < 11:
        failures.append(f"at 390 pixels the drawings' words are {smallest:.1f} pixels tall")
    # With the drawing in view, the controls are too.
    for figure in ("figure-stripsum", "figure-stripsum-2"):
        driver.execute_script(f"document.getElementById('{figure}').scrollIntoView({{block: 'center'}});")
        outside = driver.execute_script(
            "const r = document.getElementById('slider').getBoundingClientRect();"
            "return r.top < 0 || r.bottom > innerHeight;")
        if outside:
            failures.append(f"at 390 pixels, with {figure} in view, the slider is out of reach")
    return failures


def unusable_controls(driver):
    """(name, problem) of each control of a page on which nothing can run that is not disabled."""
    controls = driver.find_elements(By.CSS_SELECTOR, "input, button")
    found = [(control.get_attribute("id") or control.text, "is enabled, where pressing it can do nothing")
             for control in controls if control.get_attribute("disabled") is None]
    return found if controls else [("the page", "has no controls to check")]


def check_without(chromium, chromedriver, page):
    """A browser without WebAssembly, and one without JavaScript, each told why nothing runs."""
    failures = []
    with tempfile.TemporaryDirectory() as profile:
        # A browser that runs JavaScript without a compiler, as locked-down modes do, has no WebAssembly.
        driver = browser(chromium, chromedriver, profile, "--js-flags=--jitless")
        try:
            driver.get(page)
            message = driver.find_element(By.ID, "unavailable")
            if not message.is_displayed() or "WebAssembly" not in message.text:
                failures.append("without WebAssembly the page does not say why nothing runs")
            failures += [f"without WebAssembly {name} {problem}" for name, problem in unusable_controls(driver)]
            if thumb_at(driver) is not None:
                failures.append("without WebAssembly the disabled slider's thumb is drawn in stripsum's blue, "
                                "as if it worked")
        finally:
            driver.quit()
    with tempfile.TemporaryDirectory() as profile:
        options_driver = browser(chromium, chromedriver, profile, "--blink-settings=scriptEnabled=false")
        try:
            options_driver.get(page)
            found = options_driver.find_elements(By.TAG_NAME, "noscript")
            said = found[0].get_attribute("textContent") if found else ""
            shown_text = options_driver.find_element(By.TAG_NAME, "header").text
            if "JavaScript" not in said or "JavaScript" not in shown_text:
                failures.append("without JavaScript the page does not say why nothing runs")
            failures += [f"without JavaScript {name} {problem}" for name, problem in unusable_controls(options_driver)]
            logged = [entry["message"] for entry in options_driver.get_log("browser")]
            failures += [f"without JavaScript the browser's console: {message}" for message in logged]
        finally:
            options_driver.quit()
    return failures


# Workers refused outright, as a policy may refuse them, and workers that
# break once started: as scripts run before the page's own.
WITHOUT_WORKERS = (
    ("refused", "window.Worker = function () { throw new DOMException('no workers here', 'SecurityError'); };"),
    ("broken", "{ const Real = Worker; window.Worker = class extends Real { constructor() {"
               " super(URL.createObjectURL(new Blob(['throw new Error(\"this worker breaks\")'],"
               " { type: 'text/javascript' }))); } }; }"),
)


def check_without_workers(chromium, chromedriver, page, bindir):
    """Where no worker can run the chart's 1,200 runs, the page still answers every width, and says,
    through every answer after, that the chart could not be made."""
    failures = []
    for how, script in WITHOUT_WORKERS:
        with tempfile.TemporaryDirectory() as profile:
            driver = browser(chromium, chromedriver, profile)
            try:
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
                driver.get(page)
                started(driver)
                WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
                    "return document.getElementById('convergence').dataset.state !== 'running';"))
                for text, _, program, expected in each_run(driver, bindir, ("7", "599", "0")):
                    actual = shown(driver, program)
                    if actual != expected:
                        failures.append(f"with workers {how}, {program} for {text!r} shows {actual!r}, "
                                        f"not {expected!r}")
                said = driver.find_element(By.ID, "failure")
                if not said.is_displayed() or "chart" not in said.text:
                    failures.append(f"with workers {how}, after three widths the page does not say the chart "
                                    f"could not be made (it shows {said.text!r})")
            finally:
                driver.quit()
    return failures


def screenshot(driver, path):
    driver.set_window_size(1000, 1000)
    enter(driver, "7")
    height = driver.execute_script("return document.getElementById('figure-stripsum-2').getBoundingClientRect().bottom;")
    driver.set_window_size(1000, int(height) + 110)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    if not driver.save_screenshot(path):
        return [f"no screenshot could be saved to {path}"]
    print(f"web: the page for d = 7 is pictured in {path}")
    return []


def main(arguments):
    options = dict(argument.removeprefix("--").split("=", 1) for argument in arguments if "=" in argument)
    flags = {argument for argument in arguments if "=" not in argument}
    if not {"page", "chromium", "chromedriver"} <= options.keys() or flags - {"--screenshot-only"}:
        sys.exit(__doc__)
    only_screenshot = "--screenshot-only" in flags
    if not only_screenshot and not {"native", "axe"} <= options.keys():
        sys.exit(__doc__)
    page = "file://" + os.path.abspath(options["page"])
    failures = []
    size = os.path.getsize(options["page"])
    if size > MOST_BYTES:
        failures.append(f"the page weighs {size} bytes, more than {MOST_BYTES}")
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(options["chromium"], options["chromedriver"], profile)
        try:
            driver.get(page)
            # The page starts at the worked example, before anything is typed.
            started(driver)
            if driver.find_element(By.ID, "width").get_attribute("value") != "7":
                failures.append("the page does not start at d = 7")
            if "screenshot" in options:
                failures += screenshot(driver, options["screenshot"])
            if not only_screenshot:
                native_programs = options["native"]
                failures += check_programs(driver, native_programs)
                failures += check_drawings(driver)
                failures += check_strip_tables(driver)
                failures += check_slider(driver)
                failures += check_slider_from_off_widths(driver)
                failures += check_explanations(driver, native_programs)
                failures += check_sums_put_in(driver, native_programs)
                failures += check_reading(driver, native_programs)
                failures += check_burst(driver, native_programs)
                failures += check_announcements(driver, page)
                failures += check_presets(driver, page, native_programs)
                failures += check_address(driver, page, native_programs)
                failures += check_answer_in_view(driver, page, native_programs)
                failures += check_sweep_gives_way(driver, page)
                failures += check_chart(driver, native_programs, options["page"], options["chromium"],
                                        options["chromedriver"])
                failures += check_keyboard(driver, page)
                failures += check_focus_uncovered(driver, page)
                failures += check_axe(driver, page, options["axe"])
                failures += check_small_screens(driver, page)
                failures += check_redrawn_on_width_only(driver)
                failures += check_themes(driver, page, options["axe"])
                fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name);")
                if fetched:
                    failures.append(f"the page fetched {fetched}")
                errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
                failures += [f"the browser's console: {message}" for message in errors]
                failures += check_without(options["chromium"], options["chromedriver"], page)
                failures += check_without_workers(options["chromium"], options["chromedriver"], page,
                                                  native_programs)
        except TimeoutException as hang:
            failures.append(f"the page hung: a wait of {PATIENCE} s ran out ({hang.msg or 'no message'})")
        finally:
            driver.quit()
    for failure in failures:
        print(f"web: {failure}", file=sys.stderr)
    if not failures and not only_screenshot:
        print(f"web: {page} shows what the native programs print for {len(INPUTS)} inputs, draws "
              f"{len(DRAWINGS)} widths right, charts all 1,200 runs from the modules, passes axe-core, "
              f"the keyboard and the small screens, and logged no error")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
