#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""New Exercise and Check an Answer in the built site, in headless Chromium,
served from 127.0.0.1: a link index.html#code=CODE opens the table that
hodgson-trace --generate --code CODE prints, for seeded codes; a code that
is none, or out of range, shows the library's message and leaves the table
as it was; the dialog makes the table of the code typed into it; a checked
answer gets its verdict in the page's language.

    exercise_test.py SITE_DIR HODGSON_TRACE [CODES]
"""

import argparse
import random
import subprocess
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import PASTE, browser, open_fresh, serve, wait_ready


def seeded_code(seed):
    rng = random.Random(seed)
    jobs = rng.randint(1, 40)
    low = rng.randint(1, 20)
    parts = [f"J{jobs}", f"P{low}.{rng.randint(low, 60)}", f"T{rng.randint(0, 100)}", f"R{rng.randint(0, 100)}"]
    if rng.random() < 0.3:
        parts.append(f"L{rng.randint(0, min(jobs, 3))}")
    if rng.random() < 0.2:
        parts.append("D")
    number = rng.randint(1, 5)
    parts.append(f"S{rng.randint(1, 999999)}" + (f".{number}" if number > 1 else ""))
    return "-".join(parts)


def companion_table(trace, code):
    """The generated table as rows of three texts, or the companion's
    message when no table came of the code."""
    run = subprocess.run([trace, "--generate", "--code", code], capture_output=True, text=True)
    if run.returncode != 0:
        prefix = f"hodgson-trace: {code}: "
        assert run.stderr.startswith(prefix), run.stderr
        return None, run.stderr[len(prefix):].rstrip("\n")
    lines = run.stdout.splitlines()
    assert lines[0] == "j,tj,dj", lines[0]
    return [line.split(",") for line in lines[1:]], None


def companion_rows(trace, code):
    return companion_table(trace, code)[0]


def page_rows(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#jobs tbody tr')].map(tr => "
        "[...tr.querySelectorAll('input')].map(input => input.value))")


def text(driver, element_id):
    return driver.find_element(By.ID, element_id).text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("codes", nargs="?", type=int, default=40)
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = []
    opened = 0
    refused = 0
    driver = browser(1366, 900)
    try:
        open_fresh(driver, url)
        driver.find_element(By.ID, "clear-all").click()
        for seed in range(1, args.codes + 1):
            code = seeded_code(seed)
            expected, refusal = companion_table(args.trace, code)
            before = page_rows(driver)
            driver.get("about:blank")
            driver.get(f"{url}#code={code}")
            wait_ready(driver)
            if expected is None:
                # No table of this code (no draw dropped exactly L jobs, or the
                # due dates could not differ): the same words, and the table kept.
                refused += 1
                if text(driver, "message") != refusal or page_rows(driver) != before:
                    failures.append(f"{code}: the page's message or table is not the companion's refusal")
                continue
            opened += 1
            if page_rows(driver) != expected:
                failures.append(f"{code}: the page's table differs from the companion's")
            made = f"The table of exercise {code} is in the job table. The code makes the same table again."
            if text(driver, "exercise-made") != made:
                failures.append(f"{code}: the page says {text(driver, 'exercise-made')!r}, not {made!r}")

        # A code that is none, and one out of range (more jobs than 1000):
        # the library's words, and the table kept.
        table = "1\t2\t3\n2\t3\t4\n"
        driver.get("about:blank")
        driver.get(url)
        wait_ready(driver)
        driver.find_element(By.ID, "clear-all").click()
        driver.execute_script(PASTE, table)
        kept = page_rows(driver)
        for bad, message in (
            ("J10-X", "“J10-X” is not an exercise code. A code looks like J10-P1.10-T50-R50-S42."),
            ("J1001-P1.10-T50-R50-S42",
             "“J1001-P1.10-T50-R50-S42” is not an exercise code. A code looks like J10-P1.10-T50-R50-S42."),
        ):
            driver.execute_script("window.location.hash = arguments[0]", f"code={bad}")
            if text(driver, "message") != message:
                failures.append(f"{bad}: message {text(driver, 'message')!r}")
            if page_rows(driver) != kept:
                failures.append(f"{bad}: the table changed")

        # Check an Answer on that table, by keyboard: Enter in the field.
        field = driver.find_element(By.ID, "check-answer")
        field.send_keys("1", Keys.ENTER)
        verdict = ("Right: every job you named is on time, and no order leaves fewer jobs late (1 late). "
                   "It is the answer Hodgson's algorithm gives.")
        if text(driver, "verdict") != verdict:
            failures.append(f"verdict {text(driver, 'verdict')!r}")
        Select(driver.find_element(By.ID, "language")).select_by_value("Persian")
        field.clear()
        field.send_keys("1 2", Keys.ENTER)
        late = "نادرست: در ترتیب شما کار 2 در زمان 5 تمام می\u200cشود، بعد از موعد تحویلش یعنی 4."
        if not text(driver, "verdict").startswith(late):
            failures.append(f"Persian verdict {text(driver, 'verdict')!r}")
        Select(driver.find_element(By.ID, "language")).select_by_value("English")

        # The dialog: a code typed into it makes that table; a faulty field
        # keeps the dialog open with the library's message.
        driver.find_element(By.ID, "new-exercise").click()
        jobs = driver.find_element(By.ID, "exercise-jobs")
        jobs.send_keys(Keys.CONTROL, "a")
        jobs.send_keys("0")
        if text(driver, "exercise-problem") != "Number of jobs: from 1 to 1000, please.":
            failures.append(f"dialog problem {text(driver, 'exercise-problem')!r}")
        code = "J6-P2.9-T40-R60-S7.2"
        driver.find_element(By.ID, "exercise-code").send_keys(code, Keys.ENTER)
        if page_rows(driver) != companion_rows(args.trace, code):
            failures.append(f"dialog {code}: the page's table differs from the companion's")
        if driver.execute_script("return document.getElementById('exercise-dialog').open"):
            failures.append("the dialog stayed open")
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{opened} exercise links and {refused} refused codes compared, {len(failures)} failures")
    return 0 if not failures and opened > 0 and refused > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
