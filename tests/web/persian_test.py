#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site in Persian leaves shaping and ordering to the browser:
the page's text (document.body.innerText, with the trace, Practice, a
checked answer, a message and the exercise dialog showing) holds no Arabic
presentation form (U+FB50-U+FDFF, U+FE70-U+FEFF), and the trace's lines are
in logical order: they equal the lines hodgson-trace prints in Persian,
which are logical unless --display-form is given (and differ from those).

    persian_test.py SITE_DIR HODGSON_TRACE [TABLES]
"""

import argparse
import re
import subprocess
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import PASTE, browser, open_fresh, page_lines, seeded_table, serve

PRESENTATION_FORMS = re.compile("[\ufb50-\ufdff\ufe70-\ufeff]")
PERSIAN_LETTERS = re.compile("[\u0600-\u06ff]")


def companion(trace, table, *options):
    run = subprocess.run([trace, "--language", "Persian", *options], input=table, capture_output=True, text=True,
                         check=True)
    return run.stdout.splitlines()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("tables", nargs="?", type=int, default=10)
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = []
    texts_read = 0
    driver = browser(1366, 900)

    def no_forms(what, text):
        nonlocal texts_read
        texts_read += 1
        if not PERSIAN_LETTERS.search(text):
            failures.append(f"{what}: no Persian text at all")
        found = sorted(set(PRESENTATION_FORMS.findall(text)))
        if found:
            failures.append(f"{what}: presentation forms {[f'U+{ord(c):04X}' for c in found]}")

    try:
        open_fresh(driver, url)
        Select(driver.find_element(By.ID, "language")).select_by_value("Persian")
        for seed in range(1, args.tables + 1):
            table = seeded_table(seed)
            driver.find_element(By.ID, "clear-all").click()
            driver.execute_script(PASTE, table)
            driver.find_element(By.ID, "calculate").click()
            lines = page_lines(driver)
            logical = companion(args.trace, table)
            if lines != logical:
                failures.append(f"seed {seed}: the trace is not the companion's logical lines")
            if logical == companion(args.trace, table, "--display-form"):
                failures.append(f"seed {seed}: the companion's display form is its logical form")
            for line in lines:
                no_forms(f"seed {seed}, trace line {line[:30]!r}", line)

        # The rest of the page's views, open at once.
        driver.find_element(By.ID, "check-answer").send_keys("1 2", Keys.ENTER)
        driver.find_element(By.ID, "practice-start").click()
        driver.find_element(By.ID, "practice-answer").send_keys("x", Keys.ENTER)
        driver.execute_script("window.location.hash = 'code=J0-X'")
        no_forms("the page's text", driver.execute_script("return document.body.innerText"))
        driver.find_element(By.ID, "new-exercise").click()
        no_forms("the exercise dialog", driver.find_element(By.ID, "exercise-dialog").text)
        # A dialog of the page, not a window: "Close".
        if driver.find_element(By.ID, "exercise-close").text != "بستن":
            failures.append(f"the dialog's close button says {driver.find_element(By.ID, 'exercise-close').text!r}")
        driver.find_element(By.ID, "exercise-close").click()
        # The practice record, filled as the browser's printing fills it.
        driver.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        no_forms("the practice record", driver.execute_script(
            "return document.getElementById('practice-record').textContent"))
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{args.tables} Persian traces and {texts_read} texts read, {len(failures)} failures")
    return 0 if not failures and texts_read > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
