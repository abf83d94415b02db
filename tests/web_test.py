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
  staircase, the part of stripsum's last one past the bound hatched, and
  never break a program's name across lines;
- never show on its slider a width other than the one the programs ran on;
- end a burst of 100 slider moves, made in one task, on the last width's
  results; announce nothing at load or while typing, one sentence for
  Enter, for the slider once still and for each question pressed;
- say only what holds, at every width from 1 to the bound and at its
  edges: each sum's account (what its strips miss inside the bound, what
  the last adds past it or the end lost short of it, the net), the strips
  summed four ways against the area, the sums put in, the strips one by
  one, the captions, the sentence announced; answer each question first,
  then say why in at most three sentences; every claim checked (see Said)
  against the native programs' output and the reference for the bound and
  the area (tests/reference_area.py); and mark all it works out itself
  "worked out by this page", where a program accepted the width;
- show what the programs print beside the field, in view with it; keep
  the width in the address (#d=599), with Back and Forward;
- chart, for every width from 1 to the bound, what the modules print: the
  very points the native programs give, and, in a copy of the page whose
  two modules are swapped, the other program's, so that no point is
  worked out by the page itself; on log–log axes, above and below the
  area apart, titled and keyed, with the law marked only where it holds
  and its line through it; its caption and details true of every run;
- follow a dark theme and forced colours, and print;
- be reached control by control with the keyboard alone, each with a focus
  ring of at least 3:1 against the page, a table's frame a stop only where
  it scrolls, and keep its controls in view beside the drawing on a phone,
  in a bar that leaves most of a small phone's screen to the page, for
  every input;
- hold every heading and section in Chromium's accessibility tree at
  load, no heading's name running into the mark, and name each figure by
  its caption and each picture in it briefly, so that the caption is read
  once;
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

from reference_area import exact_area, right_bound
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PROGRAMS = ("stripsum", "stripsum-2")
MOST_BYTES = 120 * 1024
# The right bound the programs' headers state, and the area under the curve
# from 0 to it, as the one reference for the areas gives them.
BOUND = right_bound()
AREA = exact_area()
INT_MAX = 2 ** 31 - 1

# What a reader might type: widths each program accepts or rejects, the
# bounds, text, a width past 2147483647, blanks, a sign and trailing junk.
INPUTS = ("7", str(BOUND), str(BOUND - 1), "1", "-2", "0", "abc", "2147483648", "99999999999", "  +12junk",
          str(-BOUND), "  0042")

# Widths, and how each program's rectangles are drawn at 1280 pixels: one
# by one, as one staircase where too narrow to draw apart, or none, where
# the program refused the width or counts no strips.
DRAWINGS = (
    ("7", "rectangles", "rectangles"),
    (str(BOUND), "rectangles", "rectangles"),
    (str(BOUND - 1), "rectangles", "rectangles"),
    (str(BOUND // 12), "rectangles", "rectangles"),
    ("1", "staircase", "staircase"),
    ("2", "staircase", "staircase"),
    ("3", "staircase", "staircase"),
    ("-2", "none", "staircase"),
    (str(-(BOUND // 3)), "none", "rectangles"),
    ("0", "none", "none"),
    (str(BOUND + 1), "rectangles", "none"),
)

# Inputs, and the width the slider must show after each; None where it
# must show none, the width run not being one from 1 to the bound.
SLIDER = ((str(BOUND + 1), None), (str(BOUND + 400), None), ("7", "7"), ("-2", None), ("0", None), ("abc", None),
          ("  +12junk", "12"), ("2147483648", None), (str(BOUND), str(BOUND)))


# How long a wait for the page, or a script run in it, may take before the
# page is taken to hang: half the time the build gives the whole test
# (STRIPSUM_HANG_SECONDS, CMakeLists.txt), so that the wait that hung is
# named before the test is stopped.
PATIENCE = int(os.environ.get("STRIPSUM_HANG_SECONDS", "0")) // 2 or sys.exit(
    "web_test: STRIPSUM_HANG_SECONDS, the build's limit for a test, is not in the environment")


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
    """Waits for the chart of every width's runs."""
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


def check_programs(driver, bindir):
    failures = []
    for text in INPUTS:
        enter(driver, text)
        for program in PROGRAMS:
            expected, actual = native(bindir, program, text), shown(driver, program)
            if actual != expected:
                failures.append(f"{program} for {text!r}: the page shows (output, error, status) {actual!r}, "
                                f"the native program prints {expected!r}")
            row = driver.execute_script(
                "const row = document.getElementById('area-' + arguments[0]);"
                "return [row.querySelector('.area').textContent, row.querySelector('.difference').textContent];",
                program)
            if expected[2] == "0":
                area = int(expected[0])
                difference = ("+" if area > AREA else "") + written(area - AREA)
                if row != [written(area), difference]:
                    failures.append(f"{program} for {text!r}: the table writes {row}, not {[written(area), difference]}")
        natives = {program: native(bindir, program, text) for program in PROGRAMS}
        # The width as the programs read it: blanks, a sign and digits, or none.
        read = re.match(r"[ \t\n\v\f\r]*([+-]?[0-9]+)", text)
        width = int(read[1]) if read else None
        accounts = {program: Account(program, width, int(ran[0])) if ran[2] == "0" else None
                    for program, ran in natives.items()}
        strips_said = driver.execute_script("return document.getElementById('strip-tables').textContent;")
        if not any(accounts.values()) and strips_said != "Neither program accepted the width: there are no strips to list.":
            failures.append(f"for {text!r}, which neither program accepted, the strips read {strips_said!r}")
        # Enter, and the sentence it announces.
        driver.execute_script("document.getElementById('controls').requestSubmit();")
        heard = driver.execute_script("return document.getElementById('status').textContent;")
        opening = f"For d = {written(width)}: " if width is not None else f"For “{text}”: "
        failures += check_announced(heard, f"for {text!r}", {"d": width, "text": text, "accounts": accounts,
                                                             "natives": natives}, opening, {})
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


# What the page teaches, checked claim by claim.  Each text the page writes
# about a width is cut into sentences (and, failing a whole match, into the
# clauses between semicolons); each must be one of the shapes below, and
# every number, every "above" or "below", every sizing word and the program
# it names are checked against what the native programs print and what is
# worked out here from the bound.  A sentence of no known shape is a
# failure: nothing the page says goes unchecked.

NUMBER = r"−?\d{1,3}(?:,\d{3})*(?: \d+/\d+)?"
PROGRAM = r"stripsum(?:-2)?"
FACTOR = rf"(?:{NUMBER}|\({NUMBER}\))"


def written(value):
    """A number as the page writes it: its sign, the whole part grouped, then any fraction in lowest terms."""
    value = Fraction(value)
    whole = abs(value.numerator) // value.denominator
    rest = abs(value) - whole
    return ("\u2212" if value < 0 else "") + f"{whole:,}" + (f" {rest.numerator}/{rest.denominator}" if rest else "")


BOUND_RE = re.escape(written(BOUND))
AREA_RE = re.escape(written(AREA))


def value_of(text):
    """The number a text writes, or None where it is not written as the page must write it."""
    bare = text.strip("()")
    sign = -1 if bare.startswith("\u2212") else 1
    whole, _, part = bare.lstrip("\u2212").partition(" ")
    number = sign * (int(whole.replace(",", "")) + (Fraction(part) if part else 0))
    return number if written(number) == bare else None


def strips(program, d):
    """How many strips a program counts at a width it accepts: stripsum every left edge below the bound,
    stripsum-2 the strips wholly below it, its count truncated toward zero."""
    return -(-BOUND // d) if program == "stripsum" else BOUND // abs(d)


class Account:
    """What a printed sum is made of, against the area from 0 to the bound: inside the bound the strips fall
    short of the curve over what they cover, or rise above it by right edges (`inside`); stripsum's last
    strip adds its part past the bound (`past`); stripsum-2 loses the end its strips do not reach
    (`missing`); and the net is what was printed less the area."""

    def __init__(self, program, d, printed):
        self.program, self.d, self.printed = program, d, Fraction(printed)
        self.n, self.w = strips(program, d), abs(d)
        self.end = self.n * self.w
        self.by_right = program == "stripsum-2" and d < 0
        self.covered = min(self.end, BOUND)
        self.past = (self.end - BOUND) * ((self.n - 1) * self.w) ** 2 if self.end > BOUND else 0
        self.missing = Fraction(BOUND ** 3 - self.end ** 3, 3) if self.end < BOUND else 0
        self.inside = self.printed - self.past - Fraction(self.covered ** 3, 3)
        self.net = self.printed - AREA


def accounts_of(bindir, d):
    """Each program's account at width d, None where it refused it, from what the native programs print."""
    found = {}
    for program in PROGRAMS:
        output, _, status = native(bindir, program, str(d))
        found[program] = Account(program, d, int(output)) if status == "0" else None
    return found


class Said:
    """What a text claims, checked against the truth `context` holds: the width, each program's account
    and what each native program printed, the program a block is about, and what the runs at d = 1 and
    all the chart's widths give, where a claim needs them."""

    def __init__(self, where, context):
        self.where, self.context, self.failures, self.kinds = where, context, [], []

    def fail(self, message):
        self.failures.append(f"{self.where}: {message}")

    def number(self, match, group):
        number = value_of(match[group])
        if number is None:
            self.fail(f"{match[group]!r} is not written with one digit grouping and a fraction in lowest terms")
        return number

    def equal(self, match, group, truth, what):
        if self.number(match, group) != truth:
            self.fail(f"says {what} is {match[group]}, where it is {written(truth)}: {match[0]!r}")

    def holds(self, condition, what, match):
        if not condition:
            self.fail(f"says {what}, which is not so: {match[0]!r}")

    def account(self, match, group="p"):
        block = self.context.get("program")
        program = match[group] or block
        if block is not None and program != block:
            self.fail(f"names {program} in the block about {block}: {match[0]!r}")
        found = self.context["accounts"].get(program)
        if found is None:
            self.fail(f"speaks of {program}'s strips, where {program} refused the width: {match[0]!r}")
        return found

    def away(self, match, size, way, truth):
        """A distance from the area and the side it lies on ("below", "above"), or none, for "exactly"."""
        if match[size] is None:
            self.holds(truth == 0, "it is on the area exactly", match)
            return
        self.equal(match, size, abs(truth), "the distance from the area")
        self.holds(truth != 0 and match[way].lower() == ("below" if truth < 0 else "above"),
                   f"it lies {match[way]} the area", match)

    def sized(self, match, group, amount, part):
        """A sizing word, said only where it holds: of a part of the area (a shortfall) as a part of it, of
        what is not (what lies past the bound, or above the curve) as against its size."""
        word = match[group]
        if word is None:
            return
        truths = PART_OF_THE_AREA if part else AGAINST_THE_AREA
        self.holds(word in truths and truths[word](amount), f"{written(amount)} is{word[1:]}", match)


# The words that size an amount, and when each holds.
PART_OF_THE_AREA = {": all of the area": lambda x: x == AREA, ": most of the area": lambda x: AREA / 2 < x < AREA}
AGAINST_THE_AREA = {": the area's size exactly": lambda x: x == AREA, ": larger than the area itself": lambda x: x > AREA,
                    ": more than half the area's size": lambda x: AREA / 2 < x < AREA}
AWAY = rf"(?:on the area exactly|(?P<z>{NUMBER}) (?P<side>below|above) the area)"
SIZE = "(?P<size>" + "|".join(re.escape(word) for word in (*PART_OF_THE_AREA, *AGAINST_THE_AREA)) + ")?"
# What marks the page's own working: a sentence of its own, ending the text it covers.
MARK = "Worked out by this page"


def by_luck(account):
    """The one rule for a sum close by luck: what stripsum's last strip adds past the bound comes within a
    tenth of what its strips fall short inside, so that the two nearly cancel."""
    return account.past > 0 and 10 * abs(account.net) < abs(account.inside)


def counted(said, m):
    account = said.account(m)
    if account is None:
        return
    if m["none"]:
        said.holds(account.n == 0, f"{m['p']} counts no strips", m)
        said.equal(m, "w", account.w, "the width")
        said.equal(m, "b", BOUND, "the bound")
        return
    said.holds(account.n == 1 if m["one"] else account.n > 1, f"{m['p']} counts {m['one'] or m['n']} strips", m)
    if m["n"]:
        said.equal(m, "n", account.n, "the number of strips")
    said.equal(m, "w", account.w, "the width")
    said.equal(m, "end", account.end, "where the strips end")
    said.holds(m["edge"] == ("right" if account.by_right else "left"), f"the strips stand at their {m['edge']} edge", m)
    if m["x"]:
        x = account.w if account.by_right else 0
        said.equal(m, "x", x, "the edge the one strip stands at")
        said.equal(m, "h", x * x, "the curve's height there")


def within(said, m):
    account = said.account(m)
    if account is None:
        return
    said.equal(m, "c", account.covered, "how far the strips reach inside the bound")
    said.holds((m["verb"] in ("falls", "rises")) == (account.n == 1), f"{account.n} strips {m['verb']}", m)
    rises = m["verb"].startswith("rise")
    said.holds(rises == (m["dir"] == "above") and rises == (account.inside > 0) and account.inside != 0,
               f"the strips {m['verb']} {m['dir']} the curve", m)
    said.equal(m, "x", abs(account.inside), "what the strips miss or add inside the bound")
    said.sized(m, "size", abs(account.inside), part=not rises)


def beyond(said, m):
    account = said.account(m)
    if account is None:
        return
    said.equal(m, "b", BOUND, "the bound")
    if m["which"]:
        said.holds((m["which"] == "one") == (account.n == 1), f"the strip past the bound is the {m['which']}", m)
    if m["adds"]:
        said.holds(account.end > BOUND, "a strip runs past the bound", m)
        said.equal(m, "y", account.past, "what the last strip adds past the bound")
        said.sized(m, "size", account.past, part=False)
    elif m["nothing"]:
        said.holds(account.end > BOUND and account.past == 0, "the strip past the bound has height 0", m)
    elif m["exactly"]:
        said.holds(account.end == BOUND and (m["exactly"] == "one strip ends") == (account.n == 1),
                   "the strips end at the bound", m)
    elif m["all"]:
        said.holds(account.n == 0, "no strip is counted", m)
        said.equal(m, "y", AREA, "what is lost")
    else:
        said.holds(0 < account.end < BOUND, "the strips stop short of the bound", m)
        said.equal(m, "e", account.end, "where the strips stop")
        said.equal(m, "y", account.missing, "the end under no strip")


def prints(said, m):
    account = said.account(m)
    if account is None:
        return
    said.equal(m, "pr", account.printed, f"what {m['p']} prints")
    if m["whole"]:
        said.holds(account.printed == 0, "it falls short by the whole area", m)
        said.equal(m, "whole", AREA, "the area")
        return
    said.away(m, "z", "side", account.net)
    said.holds(account.printed != 0 or m["cmp"], "a sum of 0 is said to be short by the whole area", m)
    if m["a"]:
        said.equal(m, "a", AREA, "the area")
    if m["cmp"]:
        one = said.context["at one"]
        said.holds((m["cmp"] == "closer than") == (abs(account.net) < abs(one.net)), f"it is {m['cmp']} at d = 1", m)
        said.equal(m, "ones", one.n, "the strips at d = 1")
        said.away(m, "onez", "oneside", one.net)


def luck(said, m):
    account = said.account(m)
    if account is not None:
        said.equal(m, "b", BOUND, "the bound")
        said.holds(by_luck(account), "the sum is close by luck", m)


# The sentences of a program's account: what it counts, what its strips do
# inside the bound, what happens past or short of it, and what it prints.
ACCOUNT = (
    ("counted", rf"(?P<p>{PROGRAM}) counts (?:(?P<none>no strips): none of width (?P<w0>{NUMBER}) fits inside 0 to "
                rf"(?P<b>{NUMBER})|(?:(?P<one>one) strip|(?P<n>{NUMBER}) strips) of width (?P<w>{NUMBER}), from 0 to "
                rf"(?P<end>{NUMBER}), (?:each )?as tall as the curve at its (?P<edge>left|right) edge"
                rf"(?:: (?P<h>{NUMBER}) at x = (?P<x>{NUMBER}))?)", counted),
    ("within", rf"Inside 0 to (?P<c>{NUMBER}), (?P<p>{PROGRAM})'s (?:one strip|strips) (?P<verb>falls|rises|fall|rise) "
               rf"(?P<x>{NUMBER}) (?P<dir>short of|above) the curve{SIZE}", within),
    ("beyond", rf"(?P<p>{PROGRAM})(?:'s (?P<which>one|last) strip (?:(?P<adds>adds) (?P<y>{NUMBER}) past (?P<b>{NUMBER}){SIZE}"
               rf"|adds (?P<nothing>nothing) past (?P<b1>{NUMBER}): its height is 0)"
               rf"|'s (?P<exactly>one strip ends|strips end) at (?P<b2>{NUMBER}) exactly"
               rf"|(?P<all> loses all) of 0 to (?P<b3>{NUMBER}): (?P<y3>{NUMBER})"
               rf"| also loses the end from (?P<e>{NUMBER}) to (?P<b4>{NUMBER}): (?P<y4>{NUMBER}))", beyond),
    ("prints", rf"So (?P<p>{PROGRAM}) prints (?P<pr>{NUMBER})(?:: (?:the area exactly|short by the whole area, "
               rf"(?P<whole>{NUMBER})|(?P<z>{NUMBER}) (?P<side>below|above) (?P<a>{NUMBER}))|, (?:on the area exactly|"
               rf"(?P<z1>{NUMBER}) (?P<side1>below|above) the area): (?P<cmp>closer than|no closer than) at d = 1, where "
               rf"its (?P<ones>{NUMBER}) strips land (?:on the area exactly|(?P<onez>{NUMBER}) (?P<oneside>below|above) "
               r"the area))", prints),
    ("luck", rf"That is luck: the last strip's part past (?P<b>{NUMBER}) cancels the shortfall to within a tenth", luck),
)


class Match(dict):
    """A match's groups, those of the same name in other alternatives (w0, b1, ...) folded into one."""

    def __init__(self, match):
        super().__init__()
        self[0] = match[0]
        for name, found in match.groupdict().items():
            base = re.sub(r"\d+$", "", name)
            if found is not None or base not in self:
                self[base] = found

    def __getitem__(self, key):
        return self.get(key)


def sentences_of(text):
    """The sentences of a text, each without its full stop; what stands between quotation marks is kept whole."""
    quoted = []
    masked = re.sub(r"“[^”]*”", lambda found: quoted.append(found[0]) or f"“{len(quoted) - 1}”", text)
    parts = [part for part in re.split(r"(?<=\.)\s+", masked.strip()) if part]
    return [re.sub(r"“(\d+)”", lambda found: quoted[int(found[1])], part.removesuffix(".")) for part in parts]


def check_text(text, where, context, *grammars):
    """Every sentence of `text` in one of the shapes of `grammars`, or the mark of the page's own working,
    each claim checked: the failures, and the kind of each sentence in order."""
    said = Said(where, context)
    shapes = [shape for grammar in grammars for shape in grammar] + [("mark", re.escape(MARK), lambda said, m: None)]
    for sentence in sentences_of(text):
        pieces = [sentence]
        if not any(re.fullmatch(pattern, sentence) for _, pattern, _ in shapes):
            pieces = re.split(r"; (?![^“]*”)", sentence)  # not within quotation marks
        for piece in pieces:
            for kind, pattern, check in shapes:
                found = re.fullmatch(pattern, piece)
                if found:
                    said.kinds.append(kind)
                    check(said, Match(found))
                    break
            else:
                said.fail(f"says what this test cannot check: {piece!r}")
    return said


def words(text):
    return len(text.split())


def refused(said, m):
    program = m["p"]
    if said.context.get("program") not in (None, program):
        said.fail(f"names {program} in the block about {said.context['program']}: {m[0]!r}")
    said.holds(said.context["accounts"].get(program) is None, f"{program} refused the width", m)


def check_caption(said, m):
    drawing = said.context["drawing"]
    account = said.account(m)
    if account is None:
        return
    if m["none"]:
        said.holds(account.n == 0 and drawing["rects"] + drawing["stairs"] == 0, "no rectangles are drawn", m)
        said.equal(m, "w", account.w, "the width")
        said.equal(m, "b", BOUND, "the bound")
        return
    said.holds((account.n == 1) == bool(m["one"]), f"{m['one'] or m['n']} rectangles are counted", m)
    if m["n"]:
        said.equal(m, "n", account.n, "the number of rectangles")
    said.equal(m, "w", account.w, "the width")
    said.equal(m, "end", account.end, "where the rectangles end")
    if m["stair"]:
        said.holds(drawing["stairs"] == 1 and drawing["rects"] == 0, "they are drawn as one staircase", m)
    else:
        said.holds(drawing["stairs"] == 0 and drawing["rects"] == account.n, f"{account.n} rectangles are drawn", m)


def check_drawn_part(kind):
    def check(said, m):
        account = said.context["accounts"].get(said.context["program"])
        drawing = said.context["drawing"]
        if account is None:
            said.fail(f"speaks of a drawing where {said.context['program']} refused the width: {m[0]!r}")
        elif kind == "hatched":
            said.equal(m, "b", BOUND, "the bound")
            said.holds(account.past > 0 and drawing["hatched"] == 1, "a part past the bound is drawn hatched", m)
        elif kind == "flat":
            said.holds(not account.by_right and (account.n == 1) == bool(m["one"]),
                       "the first rectangle stands at x = 0 with height 0", m)
        else:
            said.equal(m, "end", account.end, "where the strip ends")
            said.equal(m, "edge", 2 * BOUND, "where the drawing ends")
            said.holds(account.end > 2 * BOUND, "the strip runs past the drawing", m)
    return check


CAPTION = (
    ("refused", rf"(?P<p>{PROGRAM}) draws no rectangles: it refused the width", refused),
    ("drawn", rf"(?:(?P<p>{PROGRAM}) draws no rectangles: (?P<none>none) of width (?P<w0>{NUMBER}) fits inside 0 to "
              rf"(?P<b>{NUMBER})|(?P<p1>{PROGRAM})'s (?:(?P<one>one) rectangle|(?P<n>{NUMBER}) rectangles) of width "
              rf"(?P<w>{NUMBER}), from 0 to (?P<end>{NUMBER})"
              rf"(?P<stair>, drawn as one staircase, too narrow to draw apart)?)", check_caption),
    ("hatched", rf"The part of the last past (?P<b>{NUMBER}) is hatched", check_drawn_part("hatched")),
    ("flat", r"(?:(?P<one>It stands) at x = 0, where the curve has height 0: there is nothing to draw"
             r"|The first, at x = 0, has height 0: there is nothing to draw of it)", check_drawn_part("flat")),
    ("runs on", rf"It runs on to (?P<end>{NUMBER}), past the drawing's edge at (?P<edge>{NUMBER})",
     check_drawn_part("runs on")),
)


def four_ways(account):
    """The strips of an account inside the bound (stripsum's last one cut at it) summed by their left and
    right edges and midpoints, as trapezoids, and the area under the curve over them, strip by strip."""
    sums = dict.fromkeys(("left", "right", "midpoints", "trapezoids", "curve"), 0)
    for k in range(account.n):
        a, b = k * account.w, min((k + 1) * account.w, BOUND)
        sums["left"] += 12 * (b - a) * a * a
        sums["right"] += 12 * (b - a) * b * b
        sums["midpoints"] += 3 * (b - a) * (a + b) ** 2
        sums["trapezoids"] += 6 * (b - a) * (a * a + b * b)
        sums["curve"] += 4 * (b ** 3 - a ** 3)
    return {rule: Fraction(total, 12) for rule, total in sums.items()}


def squeeze(said, m):
    account = said.account(m)
    if account is None:
        return
    sums = four_ways(account)
    said.holds(account.covered == BOUND, "the strips cover all of 0 to the bound", m)
    said.equal(m, "l", sums["left"], "the left edges' sum")
    said.equal(m, "a", AREA, "the area")
    said.equal(m, "r", sums["right"], "the right edges' sum")
    said.holds(sums["left"] <= AREA <= sums["right"], "the area lies between the two", m)
    said.holds(bool(m["diff"]) == (account.end == BOUND), "right − left is d·f(bound)" if m["diff"] else
               "the strips end past the bound", m)
    if m["diff"]:
        said.holds(m["dd"] == ("|d|" if account.by_right else "d"), f"the width is {m['dd']}", m)
        said.equal(m, "b", BOUND, "the bound")
        said.equal(m, "w", account.w, "the width")
        said.equal(m, "diff", account.w * BOUND ** 2, "the width times the bound squared")
        said.holds(account.w * BOUND ** 2 == sums["right"] - sums["left"], "it is right − left", m)


def stop(said, m):
    account = said.account(m)
    if account is None:
        return
    said.holds(0 < account.end < BOUND, "the strips stop short of the bound", m)
    said.equal(m, "e", account.end, "where the strips stop")
    said.equal(m, "ee", account.end, "where the end begins")
    said.equal(m, "b", BOUND, "the bound")
    said.equal(m, "y", account.missing, "the end under no strip")


def at_one(said, m):
    sums = four_ways(Account("stripsum-2", 1, 0))
    said.away(m, "z", "side", sums["midpoints"] - AREA)
    said.away(m, "tz", "tside", sums["trapezoids"] - AREA)


# What holds for the strips summed four ways at every width, said once under both drawings.
WAYS_NOTE = (
    ("rises", r"f\(x\) = x² rises, so left edges fall short of the curve and right edges rise above it",
     lambda said, m: None),
    ("at one", rf"At d = 1, midpoints land (?:on|(?P<z>{NUMBER}) (?P<side>below|above)) the area and trapezoids "
               rf"(?:on the area|(?P<tz>{NUMBER}) (?P<tside>below|above))", lambda said, m: at_one(said, m)),
)
# The note under each four-ways table.  Its program is the block's.
NOTE = (
    ("squeeze", rf"So (?P<l>{NUMBER}) ≤ (?P<a>{NUMBER}) ≤ (?P<r>{NUMBER})(?:, and right − left = (?P<dd>d|\|d\|)·"
                rf"f\((?P<b>{NUMBER})\) = (?P<w>{NUMBER})·(?P<bb>{NUMBER})² = (?P<diff>{NUMBER}))?", squeeze),
    ("stop", rf"They stop at (?P<e>{NUMBER}), so every row also misses the end from (?P<ee>{NUMBER}) to "
             rf"(?P<b>{NUMBER}): (?P<y>{NUMBER})", stop),
)


def put_in(said, m):
    d = said.context["d"]
    account = said.account(m)
    if account is None:
        return
    factors = [said.number(m, group) for group in ("fa", "fb", "fc", "fd")]
    if m["m"]:
        count = strips("stripsum", d)
        said.equal(m, "m", count, "m")
        expected = [d, count - 1, count, 2 * count - 1]
    else:
        count = BOUND // abs(d) * (1 if d > 0 else -1)
        said.equal(m, "n", count, "n, truncated toward zero")
        said.equal(m, "dn", d, "the width")
        expected = [d, count, count - 1, 2 * count - 1]
    said.equal(m, "b", BOUND, "the bound")
    if m["bb"]:
        said.equal(m, "bb", BOUND, "the bound")
    said.holds(m["q"] == m["p"], f"{m['q']} printed what {m['p']} sums", m)
    said.holds(factors == expected, f"the factors are {factors}", m)
    if None not in factors:
        said.equal(m, "s", Fraction(factors[0] ** 3 * factors[1] * factors[2] * factors[3], 6),
                   "what the factors come to")
    said.equal(m, "s", account.printed, f"what {m['p']} printed")
    said.equal(m, "pr", account.printed, f"what {m['p']} printed")


FORMULA = (
    ("refused", rf"(?P<p>{PROGRAM}) did not accept the width: there is nothing to put in", refused),
    ("put in", rf"(?:(?P<p>stripsum) adds the m left edges 0, d, …, \(m − 1\)·d below (?P<b>{NUMBER}): m = "
               rf"⌈(?P<bb>{NUMBER}) / (?P<d>{NUMBER})⌉ = (?P<m>{NUMBER}), and d·\(0² \+ d² \+ … \+ \(\(m − 1\)·d\)²\) = "
               rf"d³·\(m − 1\)·m·\(2m − 1\) / 6|(?P<p1>stripsum-2) takes n = (?P<b1>{NUMBER}) / (?P<dn>{FACTOR}), "
               rf"truncated toward zero, = (?P<n>{NUMBER}), and d³·n·\(n − 1\)·\(2n − 1\) / 6) = (?P<fa>{FACTOR})³·"
               rf"(?P<fb>{FACTOR})·(?P<fc>{FACTOR})·(?P<fd>{FACTOR}) / 6 = (?P<s>{NUMBER}); (?P<q>{PROGRAM}) printed "
               rf"(?P<pr>{NUMBER}), the same", put_in),
)


def announced(said, m):
    if m["d"] is not None:
        said.equal(m, "d", said.context["d"], "the width")
    if m["text"] is not None:
        said.holds(m["text"] == said.context["text"], f"the text typed is {m['text']!r}", m)
    if m["msg"] is not None:
        refused(said, m)
        said.holds(m["msg"] == said.context["natives"][m["p"]][1].strip(), f"{m['p']}'s message is {m['msg']!r}", m)
        return
    account = said.account(m)
    if account is None:
        return
    said.equal(m, "pr", account.printed, f"what {m['p']} printed")
    said.equal(m, "n", account.n, "the number of rectangles")
    said.holds(m["s"] == ("" if account.n == 1 else "s"), f"{account.n} rectangle{m['s']}", m)
    said.away(m, "z", "side", account.net)


ANNOUNCEMENT = (
    ("announced", rf"(?:For (?:d = (?P<d>{NUMBER})|“(?P<text>[^“”\"]*)”): )?(?P<p>{PROGRAM}) (?:printed (?P<pr>{NUMBER}), with "
                  rf"(?P<n>{NUMBER}) rectangle(?P<s>s?), {AWAY}|refused it, saying “(?P<msg>[^”]*)”)", announced),
)


def both(said, m, agree=True):
    """The accounts of both programs, which must have printed the same where `agree`."""
    accounts = said.context["accounts"]
    if None in accounts.values():
        said.fail(f"speaks of both programs' sums, where one refused the width: {m[0]!r}")
        return None
    loop, formula = accounts["stripsum"], accounts["stripsum-2"]
    if agree:
        said.holds(loop.printed == formula.printed, "both print the same", m)
    return loop


def divides(said, m, group, says_it_does):
    said.equal(m, group, said.context["d"], "the width")
    d = said.context["d"]
    said.holds((d > 0 and BOUND % d == 0) == says_it_does, f"{d} {'divides' if says_it_does else 'does not divide'} "
               f"{BOUND}", m)


def opening(kind):
    def check(said, m):
        accounts = said.context["accounts"]
        if kind == "within":
            loop = both(said, m)
            if loop is not None:
                said.equal(m, "pr", loop.printed, "what both print")
                said.away(m, "z", "side", loop.net)
        elif kind in ("agree", "disagree"):
            loop = both(said, m, agree=kind == "agree")
            if loop is None:
                return
            if kind == "agree":
                said.equal(m, "pr", loop.printed, "what both print")
                divides(said, m, "d" if m["d"] else "dn", bool(m["d"]))
            else:
                said.equal(m, "pr", loop.printed, "what stripsum prints")
                said.equal(m, "qr", accounts["stripsum-2"].printed, "what stripsum-2 prints")
                said.holds(loop.printed != accounts["stripsum-2"].printed, "they print different sums", m)
                divides(said, m, "dn", False)
        elif kind == "both":
            loop = both(said, m)
            if loop is not None:
                said.equal(m, "pr", loop.printed, "what both print")
                said.holds(bool(m["nothing"]) == (loop.printed == 0), "they print nothing", m)
                said.away(m, "z", "side", loop.net)
        elif kind == "closer":
            near, far = accounts.get(m["p"]), accounts.get(m["q"])
            if near is None or far is None or m["p"] == m["q"]:
                said.fail(f"compares {m['p']} with {m['q']}: {m[0]!r}")
                return
            said.away(m, "z", "side", near.net)
            said.equal(m, "qz", abs(far.net), f"{m['q']}'s distance from the area")
            said.holds(m["qside"] == ("below" if far.net < 0 else "above"), f"{m['q']} lies {m['qside']} the area", m)
            said.holds(abs(near.net) <= abs(far.net), f"{m['p']} comes closer", m)
        elif kind == "good":
            loop = said.account(m, "p") if m["p"] else accounts.get("stripsum")
            if loop is None:
                said.fail(f"judges stripsum's sum, where it refused the width: {m[0]!r}")
                return
            trusted = 100 * abs(loop.inside) < AREA
            lucky = not trusted and by_luck(loop)
            if m["yes"]:
                said.holds(trusted, "the sum is a good one: its strips miss under 1 % of the area", m)
                said.away(m, "z", "side", loop.net)
                said.equal(m, "n", loop.n, "the number of strips")
            elif m["luck"]:
                said.holds(lucky, "it is close by luck", m)
                said.away(m, "z", "side", loop.net)
            else:
                said.holds(not trusted and not lucky, "it is no good, and not by luck", m)
                said.away(m, "z", "side", loop.net)
        elif kind == "where":
            loop = accounts.get("stripsum")
            if loop is None:
                said.fail(f"says where stripsum lands, where it refused the width: {m[0]!r}")
                return
            said.equal(m, "pr", loop.printed, "what stripsum prints")
            said.away(m, "z", "side", loop.net)
            side = m["fside"] or m["uside"]
            side = "" if side == "On the area exactly" else side.lower()
            said.holds(side == ("below" if loop.net < 0 else "above" if loop.net > 0 else ""), f"it lands {side}", m)
            said.holds(bool(m["far"]) == (2 * abs(loop.net) >= AREA), "it lands far off", m)
        elif kind == "each":
            account = accounts.get(m["p"])
            if m["refuses"]:
                refused(said, m)
            elif account is None:
                said.fail(f"says {m['p']} prints a sum, where it refused the width: {m[0]!r}")
            else:
                said.equal(m, "pr", account.printed, f"what {m['p']} prints")
                said.away(m, "z", "side", account.net)
    return check


# How each answer may open, by the kind of question it answers.
OPENINGS = (
    ("within", rf"Within (?P<z>{NUMBER}): both print (?P<pr>{NUMBER}), (?P<side>below|above) the area", opening("within")),
    ("agree", rf"(?:Yes|Neither): both print (?P<pr>{NUMBER}), (?:because (?P<d>{NUMBER}) divides|though "
              rf"(?P<dn>{NUMBER}) does not divide) {BOUND_RE}", opening("agree")),
    ("disagree", rf"No: stripsum prints (?P<pr>{NUMBER}) and stripsum-2 prints (?P<qr>{NUMBER}), because "
                 rf"(?P<dn>{NUMBER}) does not divide {BOUND_RE}", opening("disagree")),
    ("both", rf"(?:(?P<nothing>Nothing): both|Both) print (?P<pr>{NUMBER}), {AWAY}", opening("both")),
    ("closer", rf"(?P<p>{PROGRAM}): {AWAY}, against (?P<q>{PROGRAM})'s (?P<qz>{NUMBER}) (?P<qside>below|above)",
     opening("closer")),
    ("good", rf"(?:(?P<yes>Yes): {AWAY}, from (?P<n>{NUMBER}) narrow strips?|(?P<luck>Close) \((?P<z2>{NUMBER}) "
             rf"(?P<side2>below|above) the area\), but only by luck|No: it lands (?:on the area exactly|(?P<z1>{NUMBER}) (?P<side1>below|above) "
             rf"the area))", opening("good")),
    ("where", rf"(?:(?P<far>Far) (?P<fside>above|below)|(?P<uside>Above|Below|On the area exactly)): stripsum prints "
              rf"(?P<pr>{NUMBER}), {AWAY}", opening("where")),
    ("each", rf"(?P<p>{PROGRAM}) (?:(?P<refuses>refuses it)|prints (?P<pr>{NUMBER}), {AWAY})", opening("each")),
)
# Which openings answer which kind of question (the data-ask of its button).
ANSWERS = {"how-close": {"within", "both", "closer", "each"}, "which-closer": {"agree", "closer", "each"},
           "agree": {"agree", "disagree", "each"}, "good": {"good", "each"}, "where": {"where", "each"},
           "what": {"both", "closer", "each"}}


def reasons(kind):
    def check(said, m):
        accounts, d = said.context["accounts"], said.context["d"]
        if kind == "same strips":
            loop = both(said, m)
            if loop is not None:
                divides(said, m, "d", True)
                said.holds(loop.n == accounts["stripsum-2"].n and (loop.n == 1) == (m["n"] is None),
                           "both count the same strips", m)
                if m["n"]:
                    said.equal(m, "n", loop.n, "the number of strips")
                said.holds(loop.end == BOUND, "they end at the bound", m)
        elif kind == "not dividing":
            loop = both(said, m, agree=False)
            if loop is not None:
                if m["d"] is not None:
                    divides(said, m, "d", False)
                else:
                    said.holds(said.context.get("opened") == ["disagree"], "the answer has said that d does not divide the bound", m)
                said.equal(m, "e", loop.end, "where stripsum's strips end")
                formula = accounts["stripsum-2"]
                if m["f"]:
                    said.equal(m, "f", formula.end, "where stripsum-2's strips stop")
                else:
                    said.holds((formula.n == 0) == (m["n"] is None), f"stripsum-2 counts {m['n'] or 'none'}", m)
                    if m["n"]:
                        said.equal(m, "n", formula.n, "stripsum-2's strips")
        elif kind == "flat":
            loop = both(said, m)
            if loop is not None:
                said.holds(loop.n == 1 and (accounts["stripsum-2"].n == 1) == (m["whose"] == "Their"),
                           f"{m['whose']} one strip stands at 0", m)
        elif kind == "one over n":
            loop = both(said, m)
            if loop is not None:
                said.holds(d > 0 and BOUND % d == 0 and not loop.by_right, "they are a left sum of strips that end at "
                           "the bound", m)
        elif kind == "left edges":
            loop = both(said, m)
            if loop is not None:
                said.holds(not loop.by_right and not accounts["stripsum-2"].by_right, "both sum by left edges", m)
        elif kind == "same end":
            loop = both(said, m)
            if loop is not None:
                said.holds(loop.end == BOUND and loop.n == accounts["stripsum-2"].n, "both count the same strips", m)
                said.equal(m, "n", loop.n, "the number of strips")
        elif kind == "law":
            loop = both(said, m)
            if loop is not None:
                said.holds(d > 0 and BOUND % d == 0, f"{d} divides {BOUND}", m)
                said.equal(m, "twice", 2 * BOUND, "twice the bound")
                said.equal(m, "x", BOUND, "the bound")
                said.equal(m, "y", BOUND - d, "the bound less d")
                said.equal(m, "v", 2 * BOUND - d, "twice the bound less d")
                said.equal(m, "s", Fraction(BOUND * (BOUND - d) * (2 * BOUND - d), 6), "what the law gives")
                said.equal(m, "s", loop.printed, "what both print")
        elif kind == "that is":
            loop = both(said, m)
            if loop is not None:
                said.away(m, "z", "side", loop.net)
        elif kind == "parts":
            account = accounts.get(m["p"])
            if account is None:
                said.fail(f"speaks of {m['p']}'s strips, where it refused the width: {m[0]!r}")
                return
            said.holds(account.inside < 0, f"{m['p']}'s strips fall short of the curve", m)
            said.equal(m, "x", abs(account.inside), "the shortfall inside the bound")
            if m["p"] == "stripsum":
                said.holds(account.end > BOUND, "its last strip runs past the bound", m)
                said.equal(m, "y", account.past, "what its last strip adds past the bound")
                said.holds(MADE_UP[m["made"]](account.past, abs(account.inside)), f"its last strip is {m['made']}", m)
            else:
                said.holds(account.end < BOUND, "its strips stop short of the bound", m)
                said.equal(m, "e", account.end, "where its strips stop")
                said.equal(m, "ee", account.end, "where the end begins")
                said.equal(m, "y", account.missing, "the end under no strip")
        elif kind == "negative":
            said.holds(d < 0 and accounts["stripsum"] is None, "stripsum refused a negative width", m)
        elif kind == "mirror":
            formula, mirrored = accounts["stripsum-2"], said.context["natives of |d|"]["stripsum"]
            said.equal(m, "d", abs(d), "|d|")
            said.holds(formula is not None and formula.by_right and mirrored[2] == "0" and
                       int(mirrored[0]) == formula.printed, f"stripsum prints at {abs(d)} what stripsum-2 prints at {d}",
                       m)
            said.holds(formula is not None and strips("stripsum", abs(d)) == formula.n + 1,
                       "stripsum counts one strip more, at x = 0", m)
    return check


# How much of stripsum's shortfall inside the bound its last strip makes up past it, and when each holds.
MADE_UP = {"more than making up for that": lambda past, short: past > short,
           "making up all of that": lambda past, short: past == short,
           "making up more than half of that": lambda past, short: short / 2 < past < short,
           "making up less than half of that": lambda past, short: past <= short / 2}
REASONS = (
    ("same strips", rf"With d = (?P<d>{NUMBER}), stripsum and stripsum-2 both count the same (?:one strip|(?P<n>{NUMBER}) "
                    rf"strips), from 0 to {BOUND_RE}", reasons("same strips")),
    ("not dividing", rf"(?:(?P<d>{NUMBER}) does not divide {BOUND_RE}: )?stripsum's strips run on to (?P<e>{NUMBER}), and "
                     rf"stripsum-2(?:'s stop at (?P<f>{NUMBER})| counts (?:none|(?P<n>{NUMBER}) strips?))",
     reasons("not dividing")),
    ("flat", r"(?P<whose>Their|stripsum's) one strip stands at x = 0, where the curve has height 0, so it adds nothing",
     reasons("flat")),
    ("one over n", rf"With n strips, stripsum and stripsum-2 fall about {BOUND_RE}³ / \(2n\) short once n is large: "
                   r"narrower strips come closer", reasons("one over n")),
    ("left edges", r"stripsum and stripsum-2 make each strip as tall as the curve at its left edge, so each falls short "
                   r"of the rising curve", reasons("left edges")),
    ("same end", rf"stripsum's last strip then ends at {BOUND_RE} exactly, so both count the same "
                 rf"(?P<n>{NUMBER}) strips?", reasons("same end")),
    ("law", rf"Where d divides {BOUND_RE}, both print {BOUND_RE}·\({BOUND_RE} − d\)·\((?P<twice>{NUMBER}) − d\) / 6, "
            rf"here (?P<x>{NUMBER})·(?P<y>{NUMBER})·(?P<v>{NUMBER}) / 6 = (?P<s>{NUMBER})", reasons("law")),
    ("that is", rf"That is {AWAY}", reasons("that is")),
    ("parts", rf"(?:(?P<p>stripsum) falls (?P<x>{NUMBER}) short inside 0 to {BOUND_RE}, and its last strip adds "
              rf"(?P<y>{NUMBER}) past it, (?P<made>{'|'.join(MADE_UP)})|(?P<p1>stripsum-2) falls (?P<x1>{NUMBER}) short "
              rf"inside 0 to (?P<e>{NUMBER}), and loses (?P<y1>{NUMBER}) more from (?P<ee>{NUMBER}) to {BOUND_RE}, where "
              r"the curve is tallest)", reasons("parts")),
    ("negative", rf"stripsum refuses a negative width: its left edges 0, d, 2d, … would move away from {BOUND_RE}",
     reasons("negative")),
    ("mirror", rf"stripsum prints the same at d = (?P<d>{NUMBER}): its one strip more, at x = 0, has height 0",
     reasons("mirror")),
)


def charted_claim(kind):
    """A claim of the chart's caption or its details, against every width's runs (`runs`: program → width →
    what it printed, or None)."""
    def check(said, m):
        runs = said.context["runs"]
        loop, formula = runs["stripsum"], runs["stripsum-2"]
        divisors = [d for d in loop if BOUND % d == 0]
        others = [d for d in loop if BOUND % d and loop[d] is not None]
        law = {d: Fraction(BOUND * (BOUND - d) * (2 * BOUND - d), 6) for d in divisors}
        holds = all(loop[d] == formula[d] == law[d] for d in divisors)
        distance = {d: abs(loop[d] - AREA) for d in loop if loop[d] is not None}
        if kind == "plotted":
            said.holds(sorted(loop) == sorted(formula) == list(range(1, BOUND + 1)), "every width is charted", m)
        elif kind == "law":
            said.holds(holds == (m["not"] is None), "both print the law" if m["not"] is None else "they do not", m)
        elif kind == "sides":
            said.equal(m, "above", sum(1 for d in others if loop[d] > AREA), "how many widths stripsum lands above at")
            said.holds((m["s"] == "") == (sum(1 for d in others if loop[d] > AREA) == 1), "one width", m)
            said.equal(m, "below", sum(1 for d in others if loop[d] < AREA), "how many it lands below at")
            if m["on"]:
                said.equal(m, "on", sum(1 for d in others if loop[d] == AREA), "how many it lands on")
            else:
                said.holds(all(loop[d] != AREA for d in others), "it never lands on the area", m)
        elif kind == "formula sides":
            above = sum(1 for area in formula.values() if area is not None and area > AREA)
            if m["above"]:
                said.equal(m, "above", above, "how many widths stripsum-2 lands above at")
            else:
                said.holds(above == 0, "stripsum-2 never lands above the area", m)
        elif kind == "limit":
            said.holds(holds, "both print the law where d divides the bound", m)
        elif kind == "at one":
            said.holds(loop[1] == formula[1], "both print the same at d = 1", m)
            said.equal(m, "pr", loop[1], "what both print at d = 1")
            said.away(m, "z", "side", loop[1] - AREA)
        elif kind == "slope":
            after = min(d for d in divisors if d > 1)
            said.equal(m, "nnext", BOUND // after, "the strips at the next divisor")
            said.equal(m, "enext", distance[after], f"the distance at d = {after}")
            said.equal(m, "eone", distance[1], "the distance at d = 1")
            slope = round(math.log(distance[1] / distance[after]) / math.log(after), 2)
            said.holds(float(m["slope"].replace("\u2212", "-")) == slope and holds, f"the slope is {m['slope']}", m)
        elif kind == "lucky":
            closer = [d for d in others if distance[d] < distance[1]]
            listed = [int(d) for d in re.findall(r"\d+", m["list"])] if m["list"] else []
            said.holds(listed == closer, f"stripsum lands closer than at d = 1 only at {listed}", m)
            if m["luck"]:
                said.holds(all(by_luck(Account("stripsum", d, loop[d])) for d in listed), "each is close by luck", m)
        elif kind == "spread":
            ones = [d for d in loop if strips("stripsum-2", d) == 1]
            twos = [d for d in loop if strips("stripsum", d) == 2]
            said.equal(m, "first", min(ones), "the first width of one strip for stripsum-2")
            said.holds(max(ones) == BOUND, "the widths of one strip end at the bound", m)
            if m["count"]:
                said.equal(m, "count", len(ones), "how many widths give one strip")
                said.holds(all(formula[d] == value_of(m["pr"]) for d in ones), f"stripsum-2 prints {m['pr']} at all", m)
            said.equal(m, "from", min(twos), "the first width of two strips for stripsum")
            said.equal(m, "to", max(twos), "the last width of two strips for stripsum")
    return check


CHART = (
    ("plotted", rf"Each printed area minus {AREA_RE}, for every width d from 1 to {BOUND_RE}, at {BOUND_RE} / d strips, "
                r"on log scales: above the area upward, below it downward",
     charted_claim("plotted")),
    ("law", rf"Where d divides {BOUND_RE}, (?:both programs sit on the law's line, which closes in as 1/n|the programs "
            rf"(?P<not>do not) both sit on the law's line)", charted_claim("law")),
    ("sides", rf"Elsewhere stripsum lands above the area at (?P<above>{NUMBER}) width(?P<s>s?) and below it at "
              rf"(?P<below>{NUMBER})(?:, and on it at (?P<on>{NUMBER}))?", charted_claim("sides")),
    ("formula sides", rf"stripsum-2 (?:never lands above it|lands above it at (?P<above>{NUMBER}) widths?)",
     charted_claim("formula sides")),
)
CHART_DETAILS = (
    ("limit", rf"With d = {BOUND_RE} / n, both print {BOUND_RE}³·\(n − 1\)·\(2n − 1\) / \(6n²\), which is {BOUND_RE}³ / 3 "
              rf"less {BOUND_RE}³·\(3n − 1\) / \(6n²\): as n grows it tends to {BOUND_RE}³ / 3 = {AREA_RE}, about "
              rf"{BOUND_RE}³ / \(2n\) below it", charted_claim("limit")),
    ("at one", rf"At d = 1, n = {BOUND_RE}, both print (?P<pr>{NUMBER}), {AWAY}", charted_claim("at one")),
    ("slope", rf"From n = (?P<nnext>{NUMBER}) to {BOUND_RE} strips the law's distance goes from (?P<enext>{NUMBER}) to "
              rf"(?P<eone>{NUMBER}): a slope of (?P<slope>−?\d+(?:\.\d+)?), as for a left sum of any rising curve, whose error shrinks as "
              r"1/n", charted_claim("slope")),
    ("midpoints", rf"The dashed line is the same n strips summed by their midpoints, {BOUND_RE}³ / \(12n²\) below the "
                  r"area: a slope of −2, far closer", lambda said, m: None),
    ("lucky", rf"stripsum (?:beats d = 1 only at d = (?P<list>\d+(?:, \d+)*(?: and \d+)?)(?P<luck>, by luck: there the "
              rf"last strip's part past {BOUND_RE} cancels the shortfall to within a tenth)?|comes no closer than at d = 1 at any other width)", charted_claim("lucky")),
    ("trust", r"d = 1 is the one to trust: it is close because its strips are narrow", lambda said, m: None),
    ("spread", rf"Each point stands at {BOUND_RE} / d, not at its whole number of strips, so that widths with the same "
               rf"count spread out: from d = (?P<first>{NUMBER}) to {BOUND_RE}, stripsum-2 counts one strip(?: and prints "
               rf"(?P<pr>{NUMBER}) at all (?P<count>{NUMBER}))?; from d = (?P<from>{NUMBER}) to (?P<to>{NUMBER}), "
               r"stripsum counts two", charted_claim("spread")),
)


def taught_widths():
    """The widths the page's teaching is read at: every one from 1 to the bound, and those at its edges."""
    return list(range(1, BOUND + 1)) + [BOUND + 1, INT_MAX, -1, -7, -BOUND, -(BOUND + 1)]


# In the page: whether an element carries the mark of the page's own
# working, and whether it is covered by one: a caption's mark covers its
# figure or table, a table head's its table, and a section's note under its
# heading (.worked) the section.
MARKED = """
const carries = (e) => !!e && [...e.querySelectorAll('.computed')].some((c) => /worked out by this page/i.test(c.textContent));
const marked = (e) => carries(e) || carries(e.closest('figure')?.querySelector('figcaption')) ||
  carries(e.closest('table')?.caption) || carries(e.closest('table')?.tHead) ||
  carries(e.closest('section')?.querySelector(':scope > .worked'));
"""

# In the page: each width run as Enter runs it, then, once the frame that
# shows it has been laid out, all the page says of it.
READ_EVERY_WIDTH = """
const [widths, programs] = arguments, done = arguments[arguments.length - 1];
const byId = (id) => document.getElementById(id), field = byId('width'), form = byId('controls');
const text = (e) => (e ? e.textContent : null);
const rows = (part) => (part ? [...part.rows].map((r) => [...r.cells].map((c) => c.textContent)) : []);
${MARKED}
const frame = () => new Promise((next) => requestAnimationFrame(() => setTimeout(next, 0)));
(async () => {
  const read = [];
  for (const width of widths) {
    field.value = width;
    form.requestSubmit();
    await frame();
    const root = document.documentElement, slider = byId('slider');
    const waysNote = byId('ways-note');
    const one = { width, input: byId('results').dataset.input, announced: text(byId('status')),
      waysNote: waysNote.hidden ? null : text(waysNote), waysNoteMarked: carries(waysNote),
      slider: [slider.value, slider.getAttribute('aria-valuetext')], overflow: root.scrollWidth - root.clientWidth,
      frames: [...document.querySelectorAll('.table-holder')].filter((h) => h.getClientRects().length)
        .map((h) => [h.scrollWidth > h.clientWidth, h.hasAttribute('tabindex'), text(h.querySelector('caption'))]),
      programs: {} };
    for (const name of programs) {
      const figure = byId('figure-' + name), svg = figure.querySelector('svg'), why = byId('why-' + name);
      const ways = why.querySelector('table');
      const strip = [...byId('strip-tables').children].find((e) => e.textContent.startsWith(name + ' ') ||
        e.querySelector('#strip-caption-' + CSS.escape(name)));
      const table = strip?.querySelector('table');
      one.programs[name] = {
        caption: text(byId('caption-' + name)), drawn: figure.dataset.drawn,
        drawing: { rects: svg.querySelectorAll('rect.rectangle:not(.overhang)').length,
                   stairs: svg.querySelectorAll('path.staircase').length,
                   hatched: svg.querySelectorAll('rect.overhang').length },
        said: text(why.querySelector(':scope > p:not(.spread)')), note: text(why.querySelector(':scope > p.spread')),
        // Whether each text, where it is shown, is marked as the page's own working.
        marks: { caption: carries(byId('caption-' + name)), why: why.firstElementChild ? marked(why.firstElementChild) : null,
                 formula: marked(byId('formula-' + name)), strip: strip === undefined ? null : marked(strip),
                 areas: [...byId('area-' + name).querySelectorAll('.count, .difference')].every(marked) },
        ways: ways ? { caption: ways.caption.textContent, head: rows(ways.tHead), body: rows(ways.tBodies[0]),
                       foot: rows(ways.tFoot) } : null,
        formula: text(byId('formula-' + name)),
        strip: strip === undefined ? null : table ? { caption: table.caption.textContent, rows: rows(table.tBodies[0]),
          foot: rows(table.tFoot), scrolls: strip.scrollWidth > strip.clientWidth } : { text: strip.textContent },
        areas: [...byId('area-' + name).cells].map((c) => c.textContent),
        answer: [text(byId('answer-' + name).querySelector('.said')), text(byId('answer-' + name).querySelector('samp'))],
      };
    }
    // Each kind of question's answer, as its button gives it, asked at this width.
    one.answers = {};
    one.answersMarked = {};
    for (const button of document.querySelectorAll('#presets button')) {
      const asked = button.dataset.width;
      button.dataset.width = width;
      button.click();
      const told = button.parentElement.querySelector('.told');
      one.answers[button.dataset.ask] = text(told);
      one.answersMarked[button.dataset.ask] = carries(told);
      button.dataset.width = asked;
    }
    read.push(one);
  }
  done(read);
})();
""".replace("${MARKED}", MARKED)


def keep_words(counts, kind, text, where):
    """The longest text of each kind, in words, and where it was said."""
    if text and words(text) > counts.get(kind, (0, ""))[0]:
        counts[kind] = (words(text), where)


def check_every_width(driver, page, bindir, counts):
    """All the page says of each width, from 1 to the bound and at its edges, claim by claim (see Said), on a
    320 by 640 screen: the drawings' captions, what each sum is made of, the strips summed four ways and what
    that shows, the sums with the numbers put in, the strips one by one, the table of areas, the answers beside
    the field, the sentence announced and the slider; and that nothing scrolls sideways, the strips' tables fit
    and a table's frame is a stop of the Tab key only where it scrolls."""
    screen(driver, 320, 640)
    driver.get(page)
    started(driver)
    found = driver.execute_async_script(READ_EVERY_WIDTH, [str(d) for d in taught_widths()], list(PROGRAMS))
    screen(driver)
    failures = []
    at_one = accounts_of(bindir, 1)["stripsum"]
    for read in found:
        d = int(read["width"])
        natives = {program: native(bindir, program, str(d)) for program in PROGRAMS}
        accounts = {program: Account(program, d, int(natives[program][0])) if natives[program][2] == "0" else None
                    for program in PROGRAMS}
        failures += check_width(read, d, natives, accounts, counts)
        context = {"d": d, "accounts": accounts, "natives": natives, "at one": at_one,
                   "natives of |d|": {program: native(bindir, program, str(abs(d))) for program in PROGRAMS}}
        for kind, told in read["answers"].items():
            failures += check_answer(told, kind, f"d = {d}, the answer of the kind {kind!r}", context)
            if not read["answersMarked"][kind]:
                failures.append(f"d = {d}, the answer of the kind {kind!r}: its numbers are not marked as worked out "
                                f"by the page: {told!r}")
            keep_words(counts, f"answer of the kind {kind!r}", told, f"d = {d}")
    return failures[:40] + ([f"... and {len(failures) - 40} more of the kinds above"] if len(failures) > 40 else [])


def check_width(read, d, natives, accounts, counts):
    at = f"d = {d}"
    failures = []
    if read["input"] != str(d):
        return [f"{at}: the page ran {read['input']!r}"]
    for program in PROGRAMS:
        shown, account = read["programs"][program], accounts[program]
        output, error, status = natives[program]
        context = {"d": d, "accounts": accounts, "natives": natives, "program": program, "drawing": shown["drawing"]}
        said = check_text(shown["caption"], f"{at}, {program}'s drawing", context, CAPTION)
        failures += said.failures
        # How far one strip of height 0 runs is said once: where it is drawn, not past the drawing's edge.
        flat = not account.by_right if account is not None else False
        expected = (["refused"] if account is None else ["drawn", "mark"] if account.n == 0 else
                    ["drawn"] + ["hatched"] * (account.past > 0) + ["flat"] * flat
                    + ["runs on"] * (account.end > 2 * BOUND and not (flat and account.n == 1)) + ["mark"])
        if said.kinds != expected:
            failures.append(f"{at}, {program}'s drawing: says {said.kinds}, where it must say {expected}: "
                            f"{shown['caption']!r}")
        keep_words(counts, "drawing's caption", shown["caption"], at)
        # What the page works out of a width a program accepted is marked so, where it is shown: the caption's
        # mark covers the figure, the four-ways table's head the table, each section's note the section.
        marks = shown["marks"]
        unmarked = [part for part, covered in (("the drawing's caption", marks["caption"]), ("the sum put in",
                    marks["formula"]), ("the strips", marks["strip"]), ("the table of areas", marks["areas"]),
                    ("what the sum is made of", marks["why"])) if covered is False and account is not None]
        if marks["caption"] != (account is not None):
            unmarked.append("the drawing's caption, marked where nothing was worked out" if marks["caption"] else
                            "the drawing's caption")
        failures += [f"{at}, {program}: {part} not marked as worked out by the page" for part in unmarked]

        if account is None or account.n == 0:
            if shown["said"] or shown["ways"]:
                failures.append(f"{at}: {program} counts no strips, yet the page explains them: {shown['said']!r}")
        else:
            said = check_text(shown["said"], f"{at}, {program}'s sum", context, ACCOUNT)
            failures += said.failures
            expected = ["counted", "within", "beyond", "prints"] + ["luck"] * by_luck(account)
            if said.kinds != expected:
                failures.append(f"{at}, {program}'s sum: says {said.kinds}, not {expected}: what it counts, what its "
                                f"strips miss inside the bound, what happens past or short of it, the net and whether "
                                f"that is luck: {shown['said']!r}")
            failures += check_four_ways(shown, account, at)
            said = check_text(shown["note"], f"{at}, {program}'s four ways", context, NOTE)
            failures += said.failures
            expected = ["squeeze" if account.covered == BOUND else "stop"]
            if said.kinds != expected:
                failures.append(f"{at}, {program}'s four ways: says {said.kinds}, where it must say {expected}")
            keep_words(counts, "sum explained", shown["said"], at)
            keep_words(counts, "four ways' note", shown["note"], at)

        said = check_text(shown["formula"], f"{at}, {program}'s sum put in", context, FORMULA)
        failures += said.failures
        if said.kinds != (["refused"] if account is None else ["put in"]):
            failures.append(f"{at}, {program}'s sum put in: {shown['formula']!r}")
        failures += check_strips_listed(shown["strip"], program, d, account, at)

        expected = ([program, "—", "—", "—"] if account is None else
                    [program, written(account.printed), written(account.n),
                     ("+" if account.net > 0 else "") + written(account.net)])
        if shown["areas"] != expected:
            failures.append(f"{at}: the table of areas reads {shown['areas']}, not {expected}")
        beside = ["printed", output.strip()] if status == "0" else [f"refused it (exit status {status})", ""]
        if shown["answer"] != beside:
            failures.append(f"{at}: beside the field, {program} {shown['answer']}, not {beside}")

    # Said once, under both drawings, wherever a table of the strips summed four ways is shown.
    shows_ways = any(account is not None and account.n > 0 for account in accounts.values())
    if (read["waysNote"] is not None) != shows_ways:
        failures.append(f"{at}: the note on the strips summed four ways is {'shown' if read['waysNote'] else 'hidden'}")
    elif shows_ways:
        said = check_text(read["waysNote"], f"{at}, the note on the strips summed four ways", {}, WAYS_NOTE)
        failures += said.failures
        if said.kinds != ["rises", "at one", "mark"] or not read["waysNoteMarked"]:
            failures.append(f"{at}, the note on the strips summed four ways says {said.kinds}: {read['waysNote']!r}")
        keep_words(counts, "four ways' note, said once", read["waysNote"], at)

    context = {"d": d, "accounts": accounts, "natives": natives}
    failures += check_announced(read["announced"], at, context, f"For d = {written(d)}: ", counts)
    value, valuetext = read["slider"]
    on = 1 <= d <= BOUND
    expected_value = str(d) if on else str(1 if d < 1 else BOUND)
    expected_text = str(d) if on else (f"none: {written(d)} is {'below 1' if d < 1 else f'past {written(BOUND)}'}; "
                                       f"moved, the slider starts from {expected_value}")
    if [value, valuetext] != [expected_value, expected_text]:
        failures.append(f"{at}: the slider stands at {value} and says {valuetext!r}")
    if read["overflow"] > 0:
        failures.append(f"{at}: at 320 pixels the page scrolls sideways by {read['overflow']} pixels")
    for scrolls, stop, caption in read["frames"]:
        if scrolls != stop:
            failures.append(f"{at}: the frame of {caption!r} {'scrolls' if scrolls else 'fits'}, and is "
                            f"{'' if stop else 'no '}stop of the Tab key")
    return failures


def check_announced(announced, at, context, opening, counts):
    """The sentence announced: what each program printed, or its refusal in its words, in one kind of quotation
    marks, and the mark of the page's own working where it says what the page worked out."""
    said = check_text(announced, f"{at}, announced", context, ANNOUNCEMENT)
    failures = said.failures
    worked = any(account is not None for account in context["accounts"].values())
    if said.kinds != ["announced"] * 2 + ["mark"] * worked or not announced.startswith(opening) or '"' in announced:
        failures.append(f"{at}: announced {announced!r}")
    keep_words(counts, "sentence announced", announced, at)
    return failures


def check_four_ways(shown, account, at):
    """The strips inside the bound summed four ways, each against the area, as worked out here; the program's
    own rule from what it printed, and, for stripsum past the bound, what its last strip adds there."""
    program = account.program
    sums = four_ways(account)
    own = f" ({program}'s rule)"
    sums["right" if account.by_right else "left"] = account.printed - account.past
    difference = lambda value: ("+" if value > AREA else "") + written(value - AREA)
    body = [[f"left edges{'' if account.by_right else own}", sums["left"]], ["midpoints", sums["midpoints"]],
            ["trapezoids", sums["trapezoids"]], [f"right edges{own if account.by_right else ''}", sums["right"]],
            [f"the curve itself, 0 to {written(account.covered)}", sums["curve"]]]
    expected = {"caption": f"{program}'s strips inside 0 to {written(account.covered)}, summed four ways",
                "body": [[rule, written(value), difference(value)] for rule, value in body],
                "foot": [[f"and the last strip past {written(BOUND)}, which {program} adds too", written(account.past), ""],
                         [f"what {program} prints", written(account.printed), difference(account.printed)]]
                if account.end > BOUND else []}
    ways = shown["ways"]
    failures = [f"{at}, {program}'s four ways: the {part} reads {ways[part]!r}, not {expected[part]!r}"
                for part in expected if ways is None or ways[part] != expected[part]]
    if ways is not None and not (len(ways["head"]) == 1 and ways["head"][0][2].startswith(f"minus {written(AREA)}")):
        failures.append(f"{at}, {program}'s four ways: the last column is headed {ways['head']}, not as the difference "
                        f"from {written(AREA)}")
    return failures


def check_strips_listed(strip, program, d, account, at):
    """The strips one by one where there are few enough, each strip's x, x², d·x² and running total ending on
    what the program printed, and fitting a phone's screen; or how many there are."""
    most = 12
    if account is None:
        expected = f"{program} did not accept the width: it has no strips to list."
        return [] if strip == {"text": expected} else [f"{at}: {program} refused the width, yet its strips read {strip}"]
    if account.n == 0 or account.n > most:
        least = min(w for w in range(1, BOUND + 1) if all(strips(program, wider) <= most for wider in range(w, BOUND + 1)))
        expected = (f"{program} counts no strips at d = {written(d)}." if account.n == 0 else
                    f"{program} counts {written(account.n)} strips at d = {written(d)}: too many to list one by one; "
                    + (f"|d| of {written(least)} or more gives" if d < 0 else f"widths of {written(least)} or more give")
                    + f" {most} or fewer.")
        return [] if strip == {"text": expected} else [f"{at}: the strips read {strip}, not {expected!r}"]
    edges = ([k * account.w for k in range(1, account.n + 1)] if account.by_right else
             [k * account.w for k in range(account.n)])
    total, rows = 0, []
    for k, x in enumerate(edges, start=1 if account.by_right else 0):
        total += account.w * x * x
        rows.append([written(k), written(x), written(x * x), written(account.w * x * x), written(total)])
    caption = f"{program}, d = {written(d)}" + (": each strip at the height of its right edge, x = k·|d|"
                                                if account.by_right else ": x = k·d, each strip's left edge")
    failures = []
    if strip is None or "rows" not in strip or [strip["caption"], strip["rows"], strip["foot"]] != \
            [caption, rows, [[f"{program} printed", written(account.printed)]]] or total != account.printed:
        failures.append(f"{at}: {program}'s strips read {strip}, not {rows} ending on {written(account.printed)}")
    elif strip["scrolls"]:
        failures.append(f"{at}: at 320 pixels {program}'s table of strips is wider than the screen")
    return failures


def check_presets(driver, page, bindir, counts):
    """Each question, pressed from the keyboard, runs its width and shows, and announces, its answer: what it
    asks for, in a few words, then at most three sentences of why, every claim checked (see Said)."""
    failures = []
    driver.get(page)
    started(driver)
    at_one = accounts_of(bindir, 1)["stripsum"]
    questions = driver.execute_script("return [...document.querySelectorAll('#presets button')].map(b => [b.dataset.width,"
                                      "  b.dataset.ask]);")
    for width, kind in questions:
        question = driver.execute_script(
            "const b = document.querySelector(`#presets button[data-width='${arguments[0]}']`);"
            "b.focus(); return document.getElementById(b.getAttribute('aria-describedby'))?.textContent ?? '';", width)
        if not question.endswith("?"):
            failures.append(f"the question for {width} is described by {question!r}, not by a question")
        driver.switch_to.active_element.send_keys(Keys.ENTER)
        WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
            "return document.getElementById('results').dataset.input === arguments[0];", width))
        told, hidden, heard, marked = driver.execute_script(
            MARKED + "const t = document.getElementById('told-' + arguments[0]);"
            "return [t.textContent, t.hidden, document.getElementById('status').textContent, carries(t)];", width)
        if hidden or heard != told:
            failures.append(f"the question for {width}: its answer is {'hidden' if hidden else 'shown'} and the page "
                            f"announced {heard!r}")
        d = int(width)
        natives = {program: native(bindir, program, width) for program in PROGRAMS}
        context = {"d": d, "accounts": accounts_of(bindir, d), "natives": natives, "at one": at_one,
                   "natives of |d|": {program: native(bindir, program, str(abs(d))) for program in PROGRAMS}}
        failures += check_answer(told, kind, f"the answer to {question!r}", context)
        if not marked:
            failures.append(f"the answer to {question!r} is not marked as worked out by the page: {told!r}")
        counts[f"answer to the question at d = {width}"] = (words(told), "")
    driver.set_window_size(320, 1000)
    failures += [f"at 320 pixels, with every answer shown, {name} breaks across lines"
                 for name in driver.execute_script(NAMES_BROKEN)]
    return failures


def check_answer(told, kind, where, context):
    """An answer opens with what its kind of question asks, then gives at most three sentences of why, and
    ends on the mark of the page's own working where a program accepted the width."""
    first, *why = sentences_of(told)
    worked = any(account is not None for account in context["accounts"].values())
    if worked != (why[-1:] == [MARK]):
        return [f"{where} {'does not end on' if worked else 'ends on'} the mark of the page's own working: {told!r}"]
    why = why[:-1] if worked else why
    opened = check_text(first, where, context, OPENINGS)
    reasons = check_text(". ".join(why), where, {**context, "opened": opened.kinds}, REASONS, ACCOUNT)
    failures = opened.failures + reasons.failures
    if not opened.kinds or not set(opened.kinds) <= ANSWERS.get(kind, set()):
        failures.append(f"{where} does not open with its answer: {first!r}")
    if len(why) > 3:
        failures.append(f"{where} gives {len(why)} sentences of why, more than three: {told!r}")
    return failures


def check_chart_words(driver, expected, counts):
    """The chart's caption, at most three sentences, and its details, claim by claim against every width's
    runs of the native programs (see Said)."""
    runs = {program: {d: int(output) if status == "0" else None for d, (output, _, status) in by_width.items()}
            for program, by_width in expected.items()}
    context = {"runs": runs, "accounts": {}}
    caption, details, marks = driver.execute_script(
        MARKED + "for (const d of document.querySelectorAll('details')) d.open = true;"
        "const caption = document.getElementById('chart-caption'), details = document.getElementById('chart-details');"
        "return [caption.textContent, [...details.querySelectorAll('p')].map(p => p.textContent),"
        "        [caption, details, document.getElementById('chart-table-caption')].map(carries)];")
    failures = [f"the chart's {part} is not marked as worked out by the page" for part, carried in
                zip(("caption", "details", "table of numbers"), marks) if not carried]
    said = check_text(caption, "the chart's caption", context, CHART)
    failures += said.failures
    if said.kinds != ["plotted", "law", "sides", "formula sides", "mark"] or \
            len([sentence for sentence in sentences_of(caption) if sentence != MARK]) > 3:
        failures.append(f"the chart's caption says {said.kinds} in {len(sentences_of(caption))} sentences: {caption!r}")
    counts["chart's caption"] = (words(caption), "")
    kinds = []
    for number, paragraph in enumerate(details, start=1):
        said = check_text(paragraph, f"the chart's details, paragraph {number}", context, CHART_DETAILS)
        failures += said.failures
        kinds += said.kinds
        counts[f"chart's details, paragraph {number}"] = (words(paragraph), "")
    expected_kinds = ["limit", "at one", "slope", "midpoints", "lucky", "trust", "spread", "mark"]
    if [kind for kind in kinds if kind != "trust"] != [kind for kind in expected_kinds if kind != "trust"]:
        failures.append(f"the chart's details say {kinds}, where they must say {expected_kinds}")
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
    """What the programs print, or their refusal and its exit status, beside the field and in view with it, on
    a small phone at 400 % zoom, on a phone and on a desktop; the message is the panels' (check_programs)."""
    failures = []
    for width, height in ((320, 256), (390, 844), (1280, 957)):
        screen(driver, width, height)
        driver.get(page)
        started(driver)
        for text in ("7", "abc", "0", str(BOUND - 1)):
            enter(driver, text)
            shown_answers, out_of_view = driver.execute_script(
                "const seen = (e) => { const r = e.getBoundingClientRect(); return r.top >= -1 && r.bottom <= innerHeight + 1; };"
                "return [['stripsum', 'stripsum-2'].map(n => document.getElementById(`answer-${n}`).textContent),"
                "        ['width', 'answer'].filter(id => !seen(document.getElementById(id)))];")
            for program, answer in zip(PROGRAMS, shown_answers):
                output, error, status = native(bindir, program, text)
                expected = (f"{program} printed {output.strip()}" if status == "0" else
                            f"{program} refused it (exit status {status})")
                if answer.strip() != expected:
                    failures.append(f"at {width} by {height}, for {text!r}, beside the field {program} shows "
                                    f"{answer!r}, not {expected!r}")
            if out_of_view:
                failures.append(f"at {width} by {height}, for {text!r}, {' and '.join(out_of_view)} out of view")
    screen(driver)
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


# A program's name, wherever the page writes it but in what a program
# printed, shown as it printed it, on one line: each occurrence in a text
# node, as a range, lies on one line, every disclosure open.
NAMES_BROKEN = """
for (const d of document.querySelectorAll('details')) d.open = true;
const broken = [];
const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
for (let node = walker.nextNode(); node; node = walker.nextNode())
  for (const found of node.parentElement.closest('pre, samp, script') ? [] : node.data.matchAll(/stripsum(-2)?/g)) {
    const range = document.createRange();
    range.setStart(node, found.index);
    range.setEnd(node, found.index + found[0].length);
    if (new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1)
      broken.push(`${found[0]} in ${node.parentElement.closest('[id]')?.id}: ${node.data.slice(0, 60)}`);
  }
return broken;
"""


def check_drawings(driver, bindir):
    """Every drawing has the curve, the axes and their labels, and each program's rectangles, one by one or as
    one staircase, stripsum's part past the bound hatched; and a program's name is never broken across lines."""
    failures = []
    for width in (320, 390, 768, 1280):
        driver.set_window_size(width, 1000)
        for text in ("7", str(BOUND - 1), "-7"):
            enter(driver, text)
            failures += [f"at {width} pixels, for {text}, {name} breaks across lines"
                         for name in driver.execute_script(NAMES_BROKEN)]
    for text, *ways in DRAWINGS:
        enter(driver, text)
        d = int(text)
        for program, way in zip(PROGRAMS, ways):
            said, how, rectangles, staircases, overhangs, curves, axes, labels, caption = drawn(driver, program)
            output, _, status = native(bindir, program, text)
            account = Account(program, d, int(output)) if status == "0" else None
            count = "none" if account is None else str(account.n)
            where = f"{program} for {text}"
            if curves != 1 or axes < 2 or labels < 8:
                failures.append(f"{where}: {curves} curves, {axes} axes and {labels} labels drawn")
            if said != count or how != way:
                failures.append(f"{where}: expected {count} rectangles drawn as {way}; the page says {said}, as {how}")
            elif way == "rectangles" and rectangles - overhangs != int(count):
                failures.append(f"{where}: {rectangles - overhangs} rectangles drawn, not {count}")
            elif way == "staircase" and staircases != 1:
                failures.append(f"{where}: {staircases} staircases drawn, not one")
            expected_overhangs = int(account is not None and account.past > 0)
            if overhangs != expected_overhangs:
                failures.append(f"{where}: {overhangs} parts hatched as past the bound, expected {expected_overhangs}")
            if overhangs:
                hatched = driver.execute_script("return getComputedStyle(document.querySelector('rect.overhang')).fill;")
                if "url(" not in hatched:
                    failures.append(f"{where}: the part past the bound is filled with {hatched}, not a hatching")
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
                            f"where no width from 1 to {BOUND} was run")
        if width is not None and (at is None or abs(at - (int(width) - 1) / (BOUND - 1)) > 0.05 or value != width or
                                  said != width):
            failures.append(f"after {text!r} the slider shows {value} (its thumb drawn at {at}, and it says "
                            f"{said!r}), not {width}")
    return failures


# A width off the slider, a key pressed on the slider, and the width the
# page must then run: the slider starts from the end nearest the width
# read, never from a width half typed on the way (60 on the way to 601,
# where the bound is 600).
SLIDER_FROM = ((str(BOUND + 1), "Left", str(BOUND - 1)), (str(BOUND + 400), "Right", str(BOUND + 400)),
               (str(BOUND + 400), "Left", str(BOUND - 1)), ("-7", "Right", "2"))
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
    for text in (str(BOUND - 1), "abc", "-7", "1", str(BOUND), "7"):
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
        f"  slider.value = String(1 + (i * 37) % {BOUND});"
        "  slider.dispatchEvent(new Event('input', { bubbles: true }));"
        "}")
    last = str(1 + (99 * 37) % BOUND)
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
        for key in str(BOUND):
            field.send_keys(key)
            driver.execute_script(pause, gap)
        driver.execute_script(pause, 1500)
        typed = driver.execute_script("return window.heard;")
        field.send_keys(Keys.ENTER)
        driver.execute_script(pause, 1500)
        heard = driver.execute_script("return window.heard;")[len(typed):]
        if typed or len(heard) != 1 or not heard[0].startswith(f"For d = {written(BOUND)}:") or \
                "stripsum printed 0" not in heard[0]:
            failures.append(f"typing {BOUND} {way} was announced as {typed}, then Enter as {heard}; expected nothing, "
                            f"then one sentence about d = {BOUND}")
    # The slider, moved three times in a row, is heard once, for where it stopped.
    driver.execute_script("window.heard = [];")
    slider = driver.find_element(By.ID, "slider")
    slider.send_keys(Keys.ARROW_LEFT, Keys.ARROW_LEFT, Keys.ARROW_LEFT)
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script("return window.heard.length > 0;"))
    driver.execute_script(pause, 1500)
    heard = driver.execute_script("return window.heard;")
    if len(heard) != 1 or not heard[0].startswith(f"For d = {written(BOUND - 3)}:"):
        failures.append(f"three steps of the slider from {BOUND} were announced as {heard}; expected one, for "
                        f"{BOUND - 3}")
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


def line_through(points, x):
    """Where a polyline of (x, y) points, in order of x, stands at x."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0) if x1 > x0 else y0
    return None


def check_log_axes(driver):
    """Each point placed by log(bound / d) across and, above or below the area by its sign, by the log of its
    distance from the area, the two halves on one scale mirrored about the area's line, and marked by its side
    with a triangle pointing up or down; the law's crosses at the widths dividing the bound only, each on both
    programs' points there, with its line through them and the midpoints' line, both where their sums put
    them; both axes titled; every kind of mark keyed."""
    found = driver.execute_script(
        "return [...document.querySelectorAll('#chart use.point')].map(p => [p.dataset.program, Number(p.dataset.d),"
        "  p.dataset.printed, Number(p.getAttribute('x')), Number(p.getAttribute('y')), p.getAttribute('href'),"
        "  [...p.classList].filter(c => c === 'above' || c === 'below').join(' ')]);")
    marks = [(program, d, math.log10(BOUND / d), Fraction(int(printed)) - AREA, x, y, href, side)
             for program, d, printed, x, y, href, side in found]
    failures = []
    middle = driver.execute_script("return Number(document.querySelector('#chart .area-line').getAttribute('y1'));")
    shapes = [(program, d) for program, d, _, error, _, y, href, side in marks
              if (href, side) != (("#mark-above", "above") if error > 0 else ("#mark-below", "below") if error < 0 else
                                  ("#mark-exact", "")) or (error == 0 and abs(y - middle) > 0.5)]
    if shapes:
        failures.append(f"{len(shapes)} of the chart's points are not marked by their side of the area, as {shapes[:3]}")
    scales = {}
    for axis, chosen, value, place in (("across", lambda m: True, lambda m: m[2], 4),
                                       ("above the area", lambda m: m[3] > 0, lambda m: math.log10(m[3]), 5),
                                       ("below the area", lambda m: m[3] < 0, lambda m: math.log10(-m[3]), 5)):
        some = [m for m in marks if chosen(m)]
        low, high = min(some, key=value), max(some, key=value)
        scale = (high[place] - low[place]) / (value(high) - value(low))
        offset = low[place] - value(low) * scale
        scales[axis] = (offset, scale)
        astray = [m for m in some if abs(offset + value(m) * scale - m[place]) > 0.5]
        if astray:
            failures.append(f"{len(astray)} of the chart's points {axis} are not placed by the log of "
                            f"{'the number of strips' if axis == 'across' else 'their distance from the area'}")
    (above, rise), (below, fall) = scales["above the area"], scales["below the area"]
    if abs(rise + fall) > 0.01 * abs(rise) or abs(above + below - 2 * middle) > 1 or rise >= 0:
        failures.append(f"the chart's halves are not one log scale mirrored about the area's line at {middle}: "
                        f"{scales}")
    crosses = driver.execute_script(
        "return [...document.querySelectorAll('#chart path.law')].map(p => [Number(p.dataset.d),"
        "  ...p.getAttribute('d').split(' ').slice(1, 3).map(Number)]);")
    if sorted(d for d, _, _ in crosses) != [d for d in range(1, BOUND + 1) if BOUND % d == 0]:
        failures.append(f"the law is marked at {sorted(d for d, _, _ in crosses)}, not at the widths dividing {BOUND}")
    for d, x, y in crosses:
        under = [program for program, at, _, _, px, py, _, _ in marks if at == d and abs(px - x - 4) < 1 and abs(py - y - 4) < 1]
        if sorted(under) != sorted(PROGRAMS):
            failures.append(f"the law's cross at d = {d} lies on the points of {under}, not of both programs")
    (across, step), cube = scales["across"], BOUND ** 3
    for name, sum_below in (("law-line", lambda n: cube * (3 * n - 1) / (6 * n * n)),
                            ("midpoint", lambda n: cube / (12 * n * n))):
        points = driver.execute_script(
            f"return document.querySelector('#chart polyline.{name}').getAttribute('points').split(' ')"
            "  .map(p => p.split(',').map(Number));")
        astray = [(x, y) for x, y in points if abs(below + math.log10(sum_below(10 ** ((x - across) / step))) * fall - y) > 0.5]
        if astray:
            failures.append(f"{len(astray)} points of the chart's {name} do not stand where its sum puts them")
        if name == "law-line":
            off = [d for d, x, y in crosses if abs(line_through(points, x + 4) - (y + 4)) > 0.5]
            if off:
                failures.append(f"the law's line does not run through its crosses at d = {off}")
    titles = driver.execute_script("return [...document.querySelectorAll('#chart text')].map(t => t.textContent)"
                                   "  .filter(t => t.includes('(log scale)'));")
    if len(titles) != 2:
        failures.append(f"the chart's axes are titled {titles}, not one title each, on log scales")
    unkeyed = driver.execute_script(
        "return ['.point.stripsum.above', '.point.stripsum.below', '.point.stripsum-2.above', '.point.stripsum-2.below',"
        "        '.point.exact', '.law', '.law-line', '.midpoint', '.current']"
        "  .filter(c => document.querySelector(`#chart ${c}`) &&"
        "    ![...document.querySelectorAll(`#chart-key ${c}`)].some(k => k.getClientRects().length));")
    failures += [f"the chart draws {mark} marks that its key does not show" for mark in unkeyed]
    return failures


def check_chart(driver, bindir, page, chromium, chromedriver, counts):
    """The chart's points are what the modules print, for every width."""
    failures = []
    expected = {program: {d: native(bindir, program, str(d)) for d in range(1, BOUND + 1)} for program in PROGRAMS}

    def points(of_driver):
        charted(of_driver)
        return of_driver.execute_script(
            "return [...document.querySelectorAll('#chart use.point')]"
            "  .map(p => [p.dataset.program, Number(p.dataset.d), p.dataset.printed]);")

    def compare(found, source, where):
        faults = []
        seen = {(program, d): printed for program, d, printed in found}
        for program in PROGRAMS:
            for d in range(1, BOUND + 1):
                output, _, status = expected[source[program]][d]
                want = output if status == "0" else None
                if seen.get((program, d)) != want:
                    faults.append(f"{where}: the chart's {program} at d = {d} is {seen.get((program, d))}, "
                                  f"where {source[program]} prints {want}")
        return faults[:5]

    failures += compare(points(driver), {program: program for program in PROGRAMS}, "the chart")
    failures += check_chart_words(driver, expected, counts)
    failures += check_log_axes(driver)
    # The two series told apart by more than hue: their fills differ in lightness.
    fills = driver.execute_script(
        "return ['stripsum', 'stripsum-2'].map((name) =>"
        "  getComputedStyle(document.querySelector(`#chart .point.${CSS.escape(name)}`)).fill);")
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


# Each table's frame that is a stop of the Tab key, and each that scrolls,
# once the frame after the last change has been laid out.
FRAMES = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(() => done([...document.querySelectorAll('.table-holder')]
  .filter((h) => h.getClientRects().length)
  .map((h) => [h.querySelector('caption')?.textContent, h.scrollWidth > h.clientWidth, h.hasAttribute('tabindex')])), 0));
"""


def check_keyboard(driver, page):
    """Every control, in order, by keyboard alone, each with its focus shown; a table's frame is a stop only
    where the table is wider than it, at 1280 pixels."""
    failures = []
    driver.set_window_size(1280, 1000)
    driver.get(page)
    started(driver)
    charted(driver)
    driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
    failures += [f"at 1280 pixels the frame of {caption!r} {'scrolls' if scrolls else 'fits'} and is "
                 f"{'' if stop else 'no '}stop of the Tab key"
                 for caption, scrolls, stop in driver.execute_async_script(FRAMES) if scrolls != stop]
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
    # The width set with the keyboard alone: a question, then the slider's arrow keys.
    width = driver.execute_script("const b = document.querySelector('#presets button[data-ask=\"agree\"]');"
                                  "b.focus(); return Number(b.dataset.width);")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    driver.find_element(By.ID, "slider").send_keys(Keys.ARROW_RIGHT)
    WebDriverWait(driver, PATIENCE).until(lambda d: d.execute_script(
        "return document.getElementById('results').dataset.input === arguments[0];", str(width + 1)))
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
# that does not divide 600 (the bound today), the widest on the slider but
# one, one past it, and one that is refused.  Every question's answer is
# shown, and every disclosure open.
AXE_SIZES = ((320, 900), (390, 844), (768, 1024), (1280, 900), (320, 256))
AXE_WIDTHS = ("7", str(BOUND - 1), str(BOUND + 1), "abc")


def check_axe(driver, page, axe):
    failures = []
    source = open(axe, encoding="utf-8").read()
    for width, height in AXE_SIZES:
        screen(driver, width, height)
        driver.get(page)
        started(driver)
        charted(driver)
        driver.execute_script(source)
        driver.execute_script("for (const b of document.querySelectorAll('#presets button')) b.click();")
        for text in AXE_WIDTHS:
            enter(driver, text)
            driver.execute_script("for (const d of document.querySelectorAll('details')) d.open = true;")
            # Once the frame that shows the width has been laid out, and its tables' frames looked at.
            found = driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "requestAnimationFrame(() => setTimeout(() => axe.run(document).then((r) => done(r.violations.map((v) =>"
                "  `${v.id} (${v.impact}): ${v.nodes.length} nodes, ${v.nodes[0].target}: ${v.help}`)),"
                "  (e) => done([`axe failed: ${e}`])), 0));")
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
    enter(driver, str(BOUND + 1))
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


# How much of a small phone's screen the controls' bar may take, where it
# stays on screen.
MOST_OF_THE_SCREEN = 0.25
# Inputs, and whether the bar must stay on the screen for each: a width
# accepted, each kind of refusal, an empty field; and a text so long that,
# read back under the field, it makes the bar too tall to stay.
BAR = (("7", True), ("0", True), ("abc", True), ("99999999999999999999", True), ("-2147483648", True), ("", True),
       ("-7", True), ("abc " * 40, False))


def check_small_screens(driver, page):
    failures = []
    screen(driver, 320, 640)
    driver.get(page)
    started(driver)
    for text, stays in BAR:
        enter(driver, text)
        height, stuck = driver.execute_script(
            "const bar = document.getElementById('controls');"
            "return [bar.getBoundingClientRect().height, getComputedStyle(bar).position === 'sticky'];")
        if stuck and height > MOST_OF_THE_SCREEN * 640 or stuck != stays:
            failures.append(f"at 320 by 640 pixels, for {text[:24]!r}, the controls' bar is {height:.0f} pixels tall, "
                            f"{height / 640:.0%} of the screen, and {'stays' if stuck else 'does not stay'} on it")
    # At 400 % zoom, the licences' text, which scrolls, fits the screen with room to spare.
    screen(driver, 320, 256)
    driver.execute_script("document.getElementById('notices-details').open = true;")
    tall = driver.execute_script("return document.getElementById('notices').getBoundingClientRect().height;")
    if tall > 0.6 * 256 + 1:
        failures.append(f"at 320 by 256 pixels the licences' text is {tall:.0f} pixels tall, more than 60 % of the "
                        f"screen")
    screen(driver)
    driver.set_window_size(320, 700)
    driver.get(page)
    started(driver)
    for text in ("7", str(BOUND - 1), "-2", "99999999999"):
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


def check_accessibility_tree(driver, page):
    """At load, before anything is scrolled to, every heading and every section of the page is in Chromium's
    accessibility tree, by its name, and no heading's name runs into the mark of the page's own working; each
    figure is named by its caption, and each picture in it in a few words, not by the caption, so that the
    caption is read once."""
    driver.get("about:blank")
    driver.get(page)
    started(driver)
    nodes = [node for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"] if not node.get("ignored")]

    def named(role):
        return [" ".join(str(node.get("name", {}).get("value", "")).split()) for node in nodes
                if node.get("role", {}).get("value") == role]
    headings, sections, captions = driver.execute_script(
        "const said = (e) => e.textContent.trim().replace(/\\s+/g, ' ');"
        "return [[...document.querySelectorAll('h1, h2, h3')].map(said),"
        "        [...document.querySelectorAll('section')].map(s => said(document.getElementById(s.getAttribute('aria-labelledby')))),"
        "        [...document.querySelectorAll('figcaption')].map(said)];")
    failures = [f"at load, the heading {heading!r} is not in the accessibility tree" for heading in headings
                if heading not in named("heading")]
    failures += [f"at load, the section {section!r} is not in the accessibility tree" for section in sections
                 if section not in named("region")]
    failures += [f"the heading {heading!r} runs into the mark of the page's own working" for heading in named("heading")
                 if MARK.lower() in heading.lower()]
    failures += [f"a picture is named by its caption, or at length: {name!r}" for name in named("image")
                 if not name or name in captions or len(name.split()) > 12]
    if sorted(named("figure")) != sorted(captions):
        failures.append(f"at load, the accessibility tree holds the figures {named('figure')}, not named by their "
                        f"captions {captions}")
    return failures


def unusable_controls(driver):
    """(name, problem) of each control of a page on which nothing can run that is not disabled."""
    controls = driver.find_elements(By.CSS_SELECTOR, "input, button")
    found = [(control.get_attribute("id") or control.text, "is enabled, where pressing it can do nothing")
             for control in controls if control.get_attribute("disabled") is None]
    return found if controls else [("the page", "has no controls to check")]


def check_without(chromium, chromedriver, page):
    """A browser without WebAssembly, and one without JavaScript, each told why nothing runs, and promised no
    chart where none can be drawn."""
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
            said = driver.find_element(By.ID, "chart-caption").get_attribute("textContent")
            if not said.startswith("No chart"):
                failures.append(f"without WebAssembly the chart's caption says {said!r}")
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
    """Where no worker can run the chart's runs, the page still answers every width, and says,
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
                caption = driver.find_element(By.ID, "chart-caption").get_attribute("textContent")
                if not caption.startswith("No chart"):
                    failures.append(f"with workers {how}, the chart's caption says {caption!r}")
            finally:
                driver.quit()
    return failures


def screenshot(driver, path):
    driver.set_window_size(1000, 1000)
    enter(driver, "7")
    # Down to the end of stripsum-2's figure: the window as much taller than its page's view as it needs.
    bottom, view = driver.execute_script("return [document.getElementById('figure-stripsum-2').getBoundingClientRect()"
                                         "  .bottom, innerHeight];")
    driver.set_window_size(1000, 1000 + int(bottom) + 16 - view)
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
    # The most words each kind of text says, for the reader to weigh.
    counts = {}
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
                failures += check_accessibility_tree(driver, page)
                failures += check_programs(driver, native_programs)
                failures += check_drawings(driver, native_programs)
                failures += check_slider(driver)
                failures += check_slider_from_off_widths(driver)
                failures += check_every_width(driver, page, native_programs, counts)
                failures += check_reading(driver, native_programs)
                failures += check_burst(driver, native_programs)
                failures += check_announcements(driver, page)
                failures += check_presets(driver, page, native_programs, counts)
                failures += check_address(driver, page, native_programs)
                failures += check_answer_in_view(driver, page, native_programs)
                failures += check_sweep_gives_way(driver, page)
                failures += check_chart(driver, native_programs, options["page"], options["chromium"],
                                        options["chromedriver"], counts)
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
    if counts:
        print(f"web: the page is {size:,} bytes; the most words of each kind of text, and where:")
        for kind, (count, where) in counts.items():
            print(f"web:   {kind}: {count}{f' (at {where})' if where else ''}")
    if not failures and not only_screenshot:
        print(f"web: {page} shows what the native programs print for {len(INPUTS)} inputs, draws "
              f"{len(DRAWINGS)} widths right, says only what holds at {len(taught_widths())} widths, answers its "
              f"questions, charts all {2 * BOUND:,} runs from the modules, passes axe-core, the keyboard and the "
              f"small screens, and logged no error")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
