#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site in headless Chromium, served from 127.0.0.1: for seeded
tables pasted into the job table, the page's trace lines after Calculate
equal what hodgson-trace prints for the same table, in English and in
Persian (switched on the page); a long trace keeps only a few dozen lines on
the page, and the lines it shows as it scrolls by keys (to the end with End)
are the companion's at their places; a trace longer than the results show is
replaced by the note that says how long it would be; a due date typed far
down a 3,000-row job table (only the rows near the view on the page) gives
the companion's trace of the edited table; the page asks no other address.

    page_test.py SITE_DIR HODGSON_TRACE [TABLES] [--screenshots DIR]
"""

import argparse
import functools
import http.server
import random
import subprocess
import sys
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait


def seeded_table(seed):
    rng = random.Random(seed)
    jobs = rng.randint(1, 12)
    total = 0
    lines = []
    for j in range(1, jobs + 1):
        tj = rng.randint(1, 20)
        total += tj
        lines.append(f"{j}\t{tj}\t{rng.randint(1, max(1, round(total * 1.1)))}")
    rng.shuffle(lines)
    return "\n".join(lines) + "\n"


def companion_lines(trace, table, language):
    run = subprocess.run([trace, "--language", language], input=table, capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(width, height, log_requests=False):
    """Headless Chromium; with log_requests, every request it makes is in
    driver.get_log("performance")."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     f"--window-size={width},{height}"):
        options.add_argument(argument)
    if log_requests:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


# Selenium looks again every half second by default; the page answers in a
# few milliseconds, and the tests wait for it hundreds of times.
POLL_SECONDS = 0.02


def waiting(driver, timeout):
    return WebDriverWait(driver, timeout, poll_frequency=POLL_SECONDS)


def wait_ready(driver):
    waiting(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))


# The chart and Step by Step follow Calculate in tasks of their own once the
# trace's first lines are on screen; their sections are busy until then.
# The chart is drawn once it comes near the screen: a view still busy is
# scrolled to, as a reader would.
VIEWS_SHOWN = """
const busy = document.querySelector('[aria-busy="true"]');
if (busy && !busy.hidden) busy.scrollIntoView();
return busy === null;
"""

# In a script: `await viewsShown();` waits for them.
VIEWS_SHOWN_PROMISE = """
const viewsShown = () => new Promise((resolve) => {
  const look = () => {
    const busy = document.querySelector('[aria-busy="true"]');
    if (busy === null) return resolve();
    if (!busy.hidden) busy.scrollIntoView();
    setTimeout(look, 10);
  };
  look();
});
"""


def wait_for_views(driver):
    waiting(driver, 60).until(lambda d: d.execute_script(VIEWS_SHOWN))


def open_fresh(driver, url):
    """The page at url with nothing kept from an earlier visit, ready."""
    driver.get(url)
    driver.execute_script("localStorage.clear()")
    driver.get(url)
    wait_ready(driver)


PASTE = """
const input = document.querySelector('#jobs input');
const data = new DataTransfer();
data.setData('text/plain', arguments[0]);
input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
"""


def frames(driver, count=2):
    """Waits `count` frames: a scrolled view places its rows or lines at the
    next one."""
    driver.execute_async_script("const [count, done] = arguments; let left = count;"
                          "const next = () => (--left < 0 ? done() : requestAnimationFrame(next)); next();", count)


# The job table as the page holds it: its number of rows as a screen reader
# hears it (aria-rowcount, less the head's row), and the rows on the page,
# each with its place (aria-rowindex) and its fields' row numbers. A long
# table has only the rows near the view on the page.
TABLE_ON_PAGE = """
const table = document.getElementById('jobs');
const rows = [...table.tBodies[0].querySelectorAll('tr')].filter(tr => tr.getAttribute('aria-hidden') !== 'true');
return [Number(table.getAttribute('aria-rowcount')) - 1, rows.map(tr => [
  Number(tr.getAttribute('aria-rowindex')) - 2,
  [...tr.querySelectorAll('input')].map(input => input.value),
  [...tr.querySelectorAll('input, button')].map(field => Number(field.dataset.row))])];
"""


def table_differences(driver, rows):
    """How the page's job table differs from `rows`: its row count, a row on
    the page at the wrong place or with other texts, a short table not all on
    the page, a long one with more than a few hundred rows on it."""
    count, shown = driver.execute_script(TABLE_ON_PAGE)
    differences = []
    if count != len(rows):
        differences.append(f"{count} rows, not {len(rows)}")
    if (len(rows) <= 20 and len(shown) != len(rows)) or len(shown) > 300:
        differences.append(f"{len(shown)} of {len(rows)} rows on the page")
    places = [place for place, _, _ in shown]
    if places != sorted(set(places)):
        differences.append(f"rows out of order: {places[:10]}")
    wrong = [place for place, values, numbers in shown
             if not 0 <= place < len(rows) or values != rows[place] or set(numbers) != {place}]
    if wrong:
        differences.append(f"rows {wrong[:5]} differ from the table")
    return differences


# Whether the field with the focus is on screen: within the job table's
# scrolled box below its head, and within the window.
FOCUS_IN_VIEW = """
const field = document.activeElement;
if (!field || !field.closest('#jobs tbody')) return false;
const box = field.getBoundingClientRect();
const frame = document.querySelector('.table-frame').getBoundingClientRect();
const head = document.querySelector('#jobs thead').getBoundingClientRect();
return box.top >= head.bottom - 1 && box.bottom <= frame.bottom + 1 && box.top >= 0 && box.bottom <= window.innerHeight;
"""

# The field with the focus in the job table: its row and column (the remove
# button is column 3), or null.
FOCUSED_FIELD = """
const field = document.activeElement;
if (!field || !field.closest('#jobs tbody')) return null;
return [Number(field.dataset.row), field.tagName === 'BUTTON' ? 3 : Number(field.dataset.column)];
"""


def scroll_table_to(driver, fraction):
    """Scrolls the job table's box to `fraction` of its height (0 the top, 1
    the end)."""
    driver.execute_script("const frame = document.querySelector('.table-frame');"
                          "frame.scrollTop = arguments[0] * (frame.scrollHeight - frame.clientHeight);", fraction)
    frames(driver)


def scroll_table_to_row(driver, row):
    """Scrolls the job table's box until row `row` is on the page, about the
    middle of the view, as a reader scrolling to it would; False when it is
    still not on the page."""
    count = driver.execute_script(TABLE_ON_PAGE)[0]
    scroll_table_to(driver, max(0.0, min(1.0, (row - 4) / max(1, count - 8))))
    found = driver.execute_script("const field = document.querySelector(`#jobs input[data-row=\"${arguments[0]}\"]`);"
                                  "if (field) field.scrollIntoView({block: 'center'}); return field !== null;", row)
    frames(driver)
    return found


def page_lines(driver):
    return [p.text for p in driver.find_elements(By.CSS_SELECTOR, "#trace p")]


def long_table(seed, jobs):
    """About half of the jobs late, ties in processing times and due dates."""
    rng = random.Random(seed)
    total = 0
    lines = []
    for j in range(1, jobs + 1):
        tj = rng.randint(1, 6)
        total += tj
        lines.append(f"{j},{tj},{rng.randint(1, max(1, round(total * 0.6)))}")
    return "\n".join(lines) + "\n"


# The lines on the page with their place in the trace (1-based), as a
# screen reader hears it.
SHOWN_LINES = """
return Array.from(document.querySelectorAll('#trace p'),
                  p => [Number(p.getAttribute('aria-posinset')), p.textContent]);
"""

# The lines that the view shows (not those kept just outside it).
LINES_IN_VIEW = """
const view = document.getElementById('trace').getBoundingClientRect();
return Array.from(document.querySelectorAll('#trace p')).filter(p => {
  const box = p.getBoundingClientRect();
  return box.bottom > view.top + 1 && box.top < view.bottom - 1;
}).map(p => [Number(p.getAttribute('aria-posinset')), p.textContent]);
"""


def press(driver, key, times=1):
    trace = driver.find_element(By.ID, "trace")
    for _ in range(times):
        trace.send_keys(key)
    # The view places its lines at the next frame after a scroll.
    driver.execute_script("return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")


def check_long_trace(driver, trace, table, language, report):
    """A long trace: a bounded number of lines on the page; the lines in view
    after keys (down, page down, End, page up, Home) are the companion's
    lines at the places the page gives them, End shows the last line and Home
    the first."""
    expected = companion_lines(trace, table, language)
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, table)
    Select(driver.find_element(By.ID, "language")).select_by_value(language)
    driver.find_element(By.ID, "calculate").click()
    checks = [("Calculate", None, 1), ("arrow down", Keys.ARROW_DOWN, 3), ("page down", Keys.PAGE_DOWN, 5),
              ("End", Keys.END, 1), ("page up", Keys.PAGE_UP, 2), ("Home", Keys.HOME, 1)]
    for name, key, times in checks:
        if key:
            press(driver, key, times)
        shown = driver.execute_script(SHOWN_LINES)
        in_view = driver.execute_script(LINES_IN_VIEW)
        if not 10 <= len(shown) <= 200:
            report(f"{language}, after {name}: {len(shown)} lines on the page of a {len(expected)}-line trace")
        if any(place < 1 or place > len(expected) or text != expected[place - 1] for place, text in shown):
            report(f"{language}, after {name}: a line on the page is not the companion's line at its place")
        if not in_view:
            report(f"{language}, after {name}: no line in view")
            continue
        if name == "End" and in_view[-1] != [len(expected), expected[-1]]:
            report(f"{language}: End shows line {in_view[-1][0]} ({in_view[-1][1][:60]}), not the last line")
        if name in ("Calculate", "Home") and in_view[0] != [1, expected[0]]:
            report(f"{language}: after {name} the first line in view is {in_view[0][0]}")
    return len(expected)


# The note that takes the place of a trace longer than the results show, as
# the page words it; {lines} is the number of lines the companion prints.
TOO_LONG_NOTES = {
    "English": "The trace of this table would have {lines} lines, more than the 2000000 that this page shows. "
               "The schedule is in the chart and in Step by Step. To have the whole trace, save the table "
               "(Ctrl+S) and run the desktop edition's command: hodgson-trace --save-text trace.txt TABLE.csv",
    "Persian": "ردیابی این جدول {lines} سطر می\u200cشود، بیش از 2000000 سطری که این صفحه نشان می\u200cدهد. "
               "زمان\u200cبندی در نمودار و در گام به گام هست. برای داشتن ردیابی کامل، جدول را ذخیره کنید "
               "(Ctrl+S) و این فرمان نسخه رومیزی را اجرا کنید: "
               "hodgson-trace --language Persian --save-text trace.txt TABLE.csv",
}


def check_too_long_note(driver, trace, report):
    """2,826 jobs of processing time 1 and due date 1,413: every pass runs
    to job 1,414, a trace of just over two million lines."""
    table = "".join(f"{j},1,1413\n" for j in range(1, 2827))
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, table)
    for language, note in TOO_LONG_NOTES.items():
        run = subprocess.run([trace, "--language", language], input=table.encode(), capture_output=True, check=True)
        expected = note.replace("{lines}", str(run.stdout.count(b"\n")))
        Select(driver.find_element(By.ID, "language")).select_by_value(language)
        driver.find_element(By.ID, "calculate").click()
        if page_lines(driver) != [expected]:
            report(f"{language}: the trace too long shows {str(page_lines(driver)[:2])[:200]}, not the note")


def check_edited_long_table(driver, trace, report):
    """A due date typed far down a 3,000-row job table, of which only the
    rows near the view are on the page: Calculate gives the companion's
    trace of the table as edited (job 2,701 now late)."""
    rows = [[str(j), str(1 + (j * 7) % 13), str(8 * j + (j * 31) % 50)] for j in range(1, 3001)]
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, "".join("\t".join(row) + "\n" for row in rows))
    Select(driver.find_element(By.ID, "language")).select_by_value("English")
    unedited = companion_lines(trace, "".join(",".join(row) + "\n" for row in rows), "English")
    scroll_table_to_row(driver, 2700)
    field = driver.find_element(By.CSS_SELECTOR, '#jobs input[data-row="2700"][data-column="2"]')
    field.click()
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys("5")
    rows[2700][2] = "5"
    differences = table_differences(driver, rows)
    if differences:
        report(f"the long table after an edit: {differences}")
    expected = companion_lines(trace, "".join(",".join(row) + "\n" for row in rows), "English")
    if expected == unedited:
        report("the edit far down the long table changes nothing in the companion's trace")
    driver.find_element(By.ID, "calculate").click()
    for name, key in (("Calculate", None), ("End", Keys.END)):
        if key:
            press(driver, key)
        shown = driver.execute_script(SHOWN_LINES)
        sizes = set(driver.execute_script(
            "return [...document.querySelectorAll('#trace p')].map(p => Number(p.getAttribute('aria-setsize')))"))
        if not shown or sizes != {len(expected)}:
            report(f"the edited long table, after {name}: {len(shown)} lines of a trace of {sizes} lines, "
                   f"the companion prints {len(expected)}")
        elif any(place < 1 or place > len(expected) or text != expected[place - 1] for place, text in shown):
            report(f"the edited long table, after {name}: a line on the page is not the companion's at its place")
        elif name == "End" and shown[-1] != [len(expected), expected[-1]]:
            report(f"the edited long table: End shows {shown[-1][1][:80]}, not the companion's last line")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("tables", nargs="?", type=int, default=20)
    parser.add_argument("--screenshots")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = 0
    compared = 0
    driver = browser(1366, 900)
    try:
        open_fresh(driver, url)
        for seed in range(1, args.tables + 1):
            table = seeded_table(seed)
            driver.find_element(By.ID, "clear-all").click()
            driver.execute_script(PASTE, table)
            for language in ("English", "Persian"):
                Select(driver.find_element(By.ID, "language")).select_by_value(language)
                driver.find_element(By.ID, "calculate").click()
                expected = companion_lines(args.trace, table, language)
                # The page shows the trace lines; the companion's output is the same lines.
                if page_lines(driver) != expected:
                    failures += 1
                    print(f"seed {seed}, {language}: the page's trace differs", file=sys.stderr)
                compared += 1
            Select(driver.find_element(By.ID, "language")).select_by_value("English")
        def report(what):
            nonlocal failures
            failures += 1
            print(what, file=sys.stderr)

        for language in ("English", "Persian"):
            check_long_trace(driver, args.trace, long_table(11, 2000), language, report)
            compared += 1
        # 1,700 jobs of processing time 1 and due date 850: 725,053 lines,
        # more than a box of the browser is tall at a line's height, so the
        # scroll offsets stand for lines in proportion.
        check_long_trace(driver, args.trace, "".join(f"{j},1,850\n" for j in range(1, 1701)), "English", report)
        compared += 1
        check_too_long_note(driver, args.trace, report)
        compared += 1
        check_edited_long_table(driver, args.trace, report)
        compared += 1
        Select(driver.find_element(By.ID, "language")).select_by_value("English")
        direction = driver.execute_script("return document.documentElement.dir")
        if direction != "ltr":
            failures += 1
            print(f"English page is {direction}", file=sys.stderr)
        Select(driver.find_element(By.ID, "language")).select_by_value("Persian")
        if driver.execute_script("return document.documentElement.dir") != "rtl":
            failures += 1
            print("Persian page is not right to left", file=sys.stderr)
        resources = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
        foreign = [name for name in resources if not name.startswith(f"http://127.0.0.1:{server.server_address[1]}/")]
        if foreign:
            failures += 1
            print(f"requests to other addresses: {foreign}", file=sys.stderr)
    finally:
        driver.quit()

    if args.screenshots:
        table = seeded_table(7)
        for width, height in ((360, 780), (1366, 900)):
            for language in ("English", "Persian"):
                shot = browser(width, height)
                try:
                    shot.get(url)
                    wait_ready(shot)
                    shot.find_element(By.ID, "clear-all").click()
                    shot.execute_script(PASTE, table)
                    Select(shot.find_element(By.ID, "language")).select_by_value(language)
                    shot.find_element(By.ID, "calculate").click()
                    shot.save_screenshot(f"{args.screenshots}/web-{language.lower()}-{width}.png")
                finally:
                    shot.quit()

    server.shutdown()
    print(f"{compared} traces compared, {failures} failures")
    return 0 if failures == 0 and compared > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
