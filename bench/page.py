#!/usr/bin/env python3
"""Measures the web page in headless Chromium, at a phone's 390 by 844 CSS
pixels, and prints a markdown section of docs/performance.md:

    bench/page.py PAGE [LOADS]    # LOADS=5 by default

For each load: the time to the first answer and to the chart of both
programs' runs at every width from 1 to the bound, and the longest task (Chromium's long tasks, of 50 ms and more) while
the chart's runs go on; then, on the last load, a reader's keystrokes
typed one by one: the time the page's own handler takes for each; the time
from a keystroke to the frame that shows the programs' answer to it; and
how many of them Chromium's event timing finds waiting longer than a frame
for their next paint (it gives that wait in steps of 8 ms), beside the same
keys typed into a bare text field.

The browser's window is made as large as the phone's screen: headless
Chromium's own is 800 by 600, and on a screen taller than its window some
frames are never presented, so that event timing waits for a later one
that is, and finds the keystroke slow.
"""
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from reference_area import right_bound  # found in tests/, put on the path above

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
FRAME_MS = 1000 / 60
SCREEN = (390, 844)

# Set before the page's own scripts run: when the first answer and the
# chart are done, every long task, and the time each input event spends in
# the page's handlers (a listener on the window's way down, and one on its
# way back up, after the field's own).
WATCH = """
window.bench = { tasks: [], handled: [], slowest: new Map() };
new PerformanceObserver((list) => bench.tasks.push(...list.getEntries().map((e) => [e.startTime, e.duration])))
    .observe({ type: 'longtask', buffered: true });
new PerformanceObserver((list) => {
    for (const e of list.getEntries())
        if (e.interactionId)
            bench.slowest.set(e.interactionId, Math.max(e.duration, bench.slowest.get(e.interactionId) ?? 0));
}).observe({ type: 'event', durationThreshold: 16, buffered: true });
let began = 0;
let waiting = 0;
addEventListener('input', () => { began = waiting = performance.now(); }, true);
addEventListener('input', () => { bench.handled.push(performance.now() - began); });
// When the first answer and the chart are done, and from a keystroke to the
// frame that shows the programs' answer to the field as it then stands.
bench.answered = [];
new MutationObserver(() => {
    for (const id of ['results', 'convergence'])
        if (document.getElementById(id)?.dataset.state === 'done' && !(id in bench))
            bench[id] = performance.now();
    const results = document.getElementById('results');
    if (waiting && results.dataset.state === 'done' && results.dataset.input === document.getElementById('width').value) {
        const from = waiting;
        waiting = 0;
        requestAnimationFrame(() => bench.answered.push(performance.now() - from));
    }
}).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
"""

# What a reader types: widths, each key by key, then taken back key by key;
# among them the bound the programs' headers state, and the width below it.
BOUND = right_bound()
TYPED = ("7", "42", str(BOUND - 1), "100", "416", "1", str(BOUND), "13", "250", "60", "-7", "abc")


def typed(driver):
    """Types TYPED into the field, key by key: what the handler took for each, each keystroke's longest wait for
    its paint, and the long tasks meanwhile."""
    field = driver.find_element(By.ID, "width")
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    # Once the frames of what was there before have gone by, nothing is counted but what is typed now.
    driver.execute_async_script(
        "const done = arguments[0];"
        "requestAnimationFrame(() => requestAnimationFrame(() => {"
        "  bench.handled = []; bench.answered = []; bench.slowest.clear(); bench.tasks = []; done(); }));")
    for text in TYPED:
        for key in text:
            field.send_keys(key)
        for _ in text:
            field.send_keys(Keys.BACKSPACE)
    driver.execute_script("return new Promise((done) => setTimeout(done, 500));")
    return driver.execute_script(
        "return [bench.handled, bench.answered, [...bench.slowest.values()], bench.tasks];")


def chromium_version():
    return subprocess.run([CHROMIUM, "--version"], capture_output=True, text=True, check=False).stdout.strip()


def main(arguments):
    if not arguments or len(arguments) > 2:
        sys.exit(__doc__)
    page = "file://" + os.path.abspath(arguments[0])
    loads = int(arguments[1]) if len(arguments) > 1 else 5
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    rows = {"first": [], "chart": [], "longest": []}
    with tempfile.TemporaryDirectory() as profile:
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                         "--no-first-run", f"--window-size={SCREEN[0]},{SCREEN[1]}", f"--user-data-dir={profile}"):
            options.add_argument(argument)
        driver = webdriver.Chrome(service=Service(executable_path=CHROMEDRIVER), options=options)
        try:
            window = driver.get_window_size()
            if window["width"] < SCREEN[0] or window["height"] < SCREEN[1]:
                sys.exit(f"bench: Chromium's window is {window['width']} by {window['height']}, smaller than "
                         f"the screen measured, {SCREEN[0]} by {SCREEN[1]}")
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": SCREEN[0], "height": SCREEN[1], "deviceScaleFactor": 1, "mobile": False})
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
            for load in range(loads):
                print(f"bench: loading the page, {load + 1} of {loads}", file=sys.stderr)
                driver.get("about:blank")
                driver.get(page)
                WebDriverWait(driver, 600).until(lambda d: d.execute_script("return 'convergence' in window.bench;"))
                first, chart, tasks = driver.execute_script(
                    "return [bench.results, bench.convergence, bench.tasks];")
                rows["first"].append(first)
                rows["chart"].append(chart)
                during = [duration for start, duration in tasks if start + duration > first and start < chart]
                rows["longest"].append(max(during, default=0))
            print("bench: typing", file=sys.stderr)
            handled, answered, waits, typing_tasks = typed(driver)
            # The same keys in a bare text field, the least any page can do: what the
            # browser and this machine cost a keystroke.
            print("bench: typing in a bare field", file=sys.stderr)
            driver.get("data:text/html,<!DOCTYPE html><input id=width>")
            *_, bare_waits, _ = typed(driver)
        finally:
            driver.quit()

    def cells(values):
        return f"{statistics.median(values):.0f} | {max(values):.0f}"

    print(f"## The web page in Chromium ({loads} loads)")
    print()
    print(f"{chromium_version()}, headless, at {SCREEN[0]} by {SCREEN[1]} CSS pixels, in a window as large; "
          "the page as `web/` builds it.")
    print()
    print("| from opening the page | median (ms) | worst (ms) |")
    print("|---|---|---|")
    print(f"| to the first answer | {cells(rows['first'])} |")
    print(f"| to the chart of all {2 * BOUND:,} runs | {cells(rows['chart'])} |")
    print(f"| longest task while the chart's runs go on (0: none of 50 ms or more) | {cells(rows['longest'])} |")
    print()
    print(f"| {len(handled)} keystrokes, typed one by one | median | worst |")
    print("|---|---|---|")
    print(f"| time in the page's handler (ms) | {statistics.median(handled):.1f} | {max(handled):.1f} |")
    print(f"| from a keystroke to the frame that shows the programs' answer ({len(answered)} answered) (ms) | "
          f"{statistics.median(answered):.1f} | {max(answered):.1f} |")
    slow = [wait for wait in waits if wait > FRAME_MS]
    bare_slow = [wait for wait in bare_waits if wait > FRAME_MS]
    longest_typing = max((duration for _, duration in typing_tasks), default=0)
    print(f"| keystrokes whose next paint came more than a frame ({FRAME_MS:.1f} ms) after them | "
          f"{len(slow)} of {len(handled)} | {max(waits, default=0):.0f} ms |")
    print(f"| the same keys in a bare text field, for comparison | {len(bare_slow)} of {len(handled)} | "
          f"{max(bare_waits, default=0):.0f} ms |")
    print(f"| longest task of the page's thread while typing (0: none of 50 ms or more) | | {longest_typing:.0f} ms |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
