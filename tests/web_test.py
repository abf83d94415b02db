#!/usr/bin/env python3
"""Opens the web page in headless Chromium and checks it against the native programs.

    web_test.py --page=HTML --native=BINDIR --chromium=PROGRAM --chromedriver=PROGRAM [--screenshot=PNG]
    web_test.py --page=HTML --chromium=PROGRAM --chromedriver=PROGRAM --screenshot=PNG --screenshot-only

For each input of a table, typed into the page as a reader would, the page
must show what the native programs in BINDIR print for the same bytes on
standard input (the text and a line feed): standard output and standard
error byte for byte, and the exit status.  For a few widths the drawings
must hold the right number of rectangles, with stripsum's overhang marked.
The page must fetch nothing, be usable by keyboard in order and without
sideways scrolling at a phone's width, and leave nothing in the browser's
console at the level of an error.  With --screenshot, a picture of the page
for d = 7, its starting state, is saved; with --screenshot-only, that is
all it does.
"""
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PROGRAMS = ("stripsum", "stripsum-2")

# What a reader might type: widths each program accepts or rejects, the
# bounds, text, a width past 2147483647, blanks, a sign and trailing junk.
INPUTS = ("7", "600", "599", "1", "-2", "0", "abc", "2147483648", "99999999999", "  +12junk", "-600", "  0042")

# Width: rectangles drawn for stripsum and for stripsum-2, and how many of
# stripsum's overhang 600.  "none" where the program rejected the width;
# "too-many" where the rectangles would be too narrow to draw apart.
DRAWINGS = (
    ("7", "86", "85", 1),
    ("600", "1", "1", 0),
    ("599", "2", "1", 1),
    ("50", "12", "12", 0),
    ("1", "too-many", "too-many", 0),
    ("-200", "none", "3", 0),
    ("0", "none", "none", 0),
)


def browser(chromium, chromedriver, profile):
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--no-first-run", "--no-default-browser-check", f"--user-data-dir={profile}"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service(executable_path=chromedriver), options=options)


def enter(driver, text):
    """Types `text` into the width field, as a reader would, and waits for
    the page to show the programs' answer to it."""
    field = driver.find_element(By.ID, "width")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    field.send_keys(text)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script(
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


def drawn(driver, program):
    return driver.execute_script(
        "const figure = document.getElementById('figure-' + arguments[0]);"
        "return [figure.dataset.rectangles, figure.querySelectorAll('svg rect.rectangle').length,"
        "        figure.querySelectorAll('svg rect.overhang').length];", program)


def check_programs(driver, bindir):
    failures = []
    for text in INPUTS:
        enter(driver, text)
        for program in PROGRAMS:
            expected, actual = native(bindir, program, text), shown(driver, program)
            if actual != expected:
                failures.append(f"{program} for {text!r}: the page shows (output, error, status) {actual!r}, "
                                f"the native program prints {expected!r}")
    return failures


def check_drawings(driver):
    failures = []
    for text, stripsum_count, stripsum_2_count, overhanging in DRAWINGS:
        enter(driver, text)
        for program, count in zip(PROGRAMS, (stripsum_count, stripsum_2_count)):
            said, rectangles, overhangs = drawn(driver, program)
            drawn_count = str(rectangles) if count.isdigit() else said
            if said != count or drawn_count != count:
                failures.append(f"{program} for {text}: expected {count} rectangles, "
                                f"the page says {said} and draws {rectangles}")
            expected_overhangs = overhanging if program == "stripsum" else 0
            if overhangs != expected_overhangs:
                failures.append(f"{program} for {text}: {overhangs} rectangles marked as overhanging 600, "
                                f"expected {expected_overhangs}")
    return failures


def check_reader(driver, page):
    """Labels, keyboard order, nothing fetched, and a phone's width."""
    failures = []
    # Afresh, so that the keyboard starts from the top of the page.
    driver.get(page)
    WebDriverWait(driver, 20).until(lambda d: d.execute_script(
        "return document.getElementById('results').dataset.state === 'done';"))
    unlabelled = driver.execute_script(
        "return [...document.querySelectorAll('input')]"
        "  .filter(i => !document.querySelector(`label[for='${i.id}']`)).map(i => i.name);")
    if unlabelled:
        failures.append(f"inputs without a label: {unlabelled}")
    order = []
    for _ in range(3):
        driver.switch_to.active_element.send_keys(Keys.TAB)
        order.append(driver.execute_script(
            "const e = document.activeElement; return e.id || e.tagName.toLowerCase();"))
    if order != ["width", "slider", "summary"]:
        failures.append(f"the keyboard reaches {order}, not the width, the slider and the notices in that order")
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name);")
    if fetched:
        failures.append(f"the page fetched {fetched}")
    unlabelled_drawings = driver.execute_script(
        "return [...document.querySelectorAll('svg')].filter(s => !s.getAttribute('aria-label')).length;")
    if unlabelled_drawings:
        failures.append(f"{unlabelled_drawings} drawings without words for a screen reader")
    driver.set_window_size(390, 844)
    enter(driver, "7")
    overflow = driver.execute_script(
        "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
    if overflow > 0:
        failures.append(f"at a phone's width the page scrolls sideways by {overflow} pixels")
    return failures


def screenshot(driver, path):
    driver.set_window_size(1000, 1000)
    enter(driver, "7")
    height = driver.execute_script("return document.getElementById('results').getBoundingClientRect().bottom;")
    driver.set_window_size(1000, int(height) + 140)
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
    page = "file://" + os.path.abspath(options["page"])
    with tempfile.TemporaryDirectory() as profile:
        driver = browser(options["chromium"], options["chromedriver"], profile)
        try:
            driver.get(page)
            # The page starts at the worked example, before anything is typed.
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return document.getElementById('results').dataset.state === 'done';"))
            failures = []
            if driver.find_element(By.ID, "width").get_attribute("value") != "7":
                failures.append("the page does not start at d = 7")
            if "--screenshot-only" not in flags:
                if "native" not in options:
                    sys.exit(__doc__)
                failures += check_programs(driver, options["native"])
                failures += check_drawings(driver)
            if "screenshot" in options:
                failures += screenshot(driver, options["screenshot"])
            if "--screenshot-only" not in flags:
                failures += check_reader(driver, page)
            errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
            failures += [f"the browser's console: {message}" for message in errors]
        finally:
            driver.quit()
    for failure in failures:
        print(f"web: {failure}", file=sys.stderr)
    if not failures and "--screenshot-only" not in flags:
        print(f"web: {page} shows what the native programs print for {len(INPUTS)} inputs, "
              f"draws {len(DRAWINGS)} widths right, and logged no error")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
