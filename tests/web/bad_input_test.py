#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Faulty input on the built site, in English and in Persian: the page says
what hodgson-trace says about the same input, marks the faulty field, and
leaves the table as it was; a reload afterwards loses nothing (the table and
the language are kept).

  - a faulty row at Calculate: the warning of the companion's
    "hodgson-trace: line N: WARNING", and the field at fault marked and in
    view, also row 2,901 of a 3,000-row table (scrolled to, and still
    marked when scrolled away and back);
  - a file that is no table at Open (a line without three fields, a line
    that is not UTF-8): the companion's message naming the file and line;
    one past the window's limits on rows and size: the window's message;
  - a file whose values are faulty opens (values are checked at Calculate,
    as typed ones are), and Calculate then names the row as the companion
    names the file's line;
  - an exercise code of no table: the companion's message for
    --generate --code CODE; a code out of the codes' range: the window's
    message, written down below, while the companion refuses it too.

    bad_input_test.py SITE_DIR HODGSON_TRACE
"""

import argparse
import os
import subprocess
import sys
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import (FOCUS_IN_VIEW, PASTE, browser, open_fresh, scroll_table_to, scroll_table_to_row, serve,
                       table_differences, wait_ready)

GOOD = [["3", "4", "9"], ["1", "2", "5"], ["2", "6", "8"]]

# A faulty row typed into the table: the rows, and the field the window
# marks (row index, column).
FAULTY_ROWS = [
    ("empty processing time", [["1", "2", "3"], ["2", "", "5"]], (1, "tj")),
    ("negative processing time", [["1", "2", "3"], ["2", "-1", "5"]], (1, "tj")),
    ("a letter for a job number", [["x", "2", "3"], ["2", "1", "5"]], (0, "j")),
    ("a fraction for a due date", [["1", "2", "3"], ["2", "1", "4.5"], ["3", "1", "9"]], (1, "dj")),
    ("an empty due date in the third row", [["1", "2", "3"], ["2", "1", "5"], ["3", "1", ""]], (2, "dj")),
    # A long table has only the rows near the view on the page: the faulty
    # row far down is scrolled to.
    ("an empty processing time in row 2,901 of 3,000",
     [[str(j), "" if j == 2901 else str(1 + j % 9), str(4 * j)] for j in range(1, 3001)], (2900, "tj")),
]

# Files that are no table, as bytes.
BAD_FILES = [
    ("two-fields.csv", b"1,2,3\n4;5\n6,7,8\n"),
    ("latin1.csv", b"j,tj,dj\r\n1,2,3\r\n4,\xe9,6\r\n"),
    ("four-fields.tsv", b"1\t2\t3\n4\t5\t6\t7\n"),
]

# Files past the window's limits, which the companion (made for long
# tables) takes: the window's words, written down, and the table kept.
TOO_LARGE = {
    "English": "{file} is too large for a job table: at most 100000 rows and 16 MiB.",
    "Persian": "فایل {file} برای جدول کارها بیش از حد بزرگ است: حداکثر 100000 سطر و 16 مگابایت.",
}
LARGE_FILES = [
    ("rows.csv", b"1,2,3\n" * 100001),
    ("bytes.csv", b"1,2,3\n" + b" " * (16 * 1024 * 1024)),
]

# A file whose lines are rows but whose values are faulty: it opens.
FAULTY_VALUES = ("values.csv", b"\xef\xbb\xbfj,tj,dj\r\n1,2,3\r\n\"2\",\"x\",5\r\n")

# Codes of no table (the due dates cannot all differ; no draw has exactly
# three late jobs), and a code past the codes' range.
NO_TABLE_CODES = ["J2-P1.1-T0-R0-D-S1", "J3-P1.1-T0-R0-L3-S1"]
OUT_OF_RANGE = "J1001-P1.10-T50-R50-S42"
# The window's words for a code it cannot read, from its exercise dialog.
BAD_CODE = {
    "English": "“{code}” is not an exercise code. A code looks like J10-P1.10-T50-R50-S42.",
    "Persian": "«{code}» کد تمرین نیست. کد تمرین شبیه J10-P1.10-T50-R50-S42 است.",
}
COLUMNS = ["j", "tj", "dj"]


def companion_refusal(trace, args, language, cwd=None, table=None):
    """The companion's message on standard error, without its name and,
    when given, the argument it names first."""
    run = subprocess.run([trace, *args, "--language", language], input=table, capture_output=True,
                         cwd=cwd)
    assert run.returncode != 0, (args, run.stdout)
    first = run.stderr.decode("utf-8").splitlines()[0]
    assert first.startswith("hodgson-trace: "), first
    return run.returncode, first[len("hodgson-trace: "):]


HALF_CHARACTER = """
const field = document.querySelector('#jobs input[data-row="1"][data-column="2"]');
field.value += '\\ud800';
field.dispatchEvent(new Event('input', {bubbles: true}));
"""


def page_rows(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#jobs tbody tr')].map(tr => "
        "[...tr.querySelectorAll('input')].map(input => input.value))")


def marked_fields(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#jobs input[aria-invalid=\"true\"]')].map(input => "
        "[Number(input.dataset.row), Number(input.dataset.column)])")


def message(driver):
    element = driver.find_element(By.ID, "message")
    return element.get_attribute("textContent") if element.is_displayed() else ""


def set_table(driver, rows):
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, "".join("\t".join(row) + "\n" for row in rows))


def open_file(driver, path):
    chooser = driver.find_element(By.ID, "open-file")
    driver.execute_script("arguments[0].value = ''", chooser)
    chooser.send_keys(path)
    # The file is read asynchronously: wait for the table or the message.
    driver.execute_script("return new Promise(resolve => setTimeout(resolve, 300))")


class Checks:
    def __init__(self):
        self.failures = []
        self.count = 0

    def equal(self, what, page, expected):
        self.count += 1
        if page != expected:
            self.failures.append(f"{what}: page {page!r}, expected {expected!r}")


def reload_keeps(driver, checks, what, rows, language, marked=None):
    """After a reload the table and the language are as they were; with
    `marked`, Calculate marks that field again (all of a long table was
    kept, though only its first rows are on the page)."""
    driver.refresh()
    wait_ready(driver)
    checks.equal(f"{what}, after a reload: the table", table_differences(driver, rows), [])
    checks.equal(f"{what}, after a reload: the language",
                 driver.find_element(By.ID, "language").get_attribute("value"), language)
    if marked:
        driver.find_element(By.ID, "calculate").click()
        checks.equal(f"{what}, after a reload: marked", marked_fields(driver), [marked])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    checks = Checks()
    folder = tempfile.mkdtemp()
    for name, data in BAD_FILES + LARGE_FILES + [FAULTY_VALUES]:
        with open(os.path.join(folder, name), "wb") as handle:
            handle.write(data)
    driver = browser(1366, 900)
    try:
        open_fresh(driver, url)
        for language in ("English", "Persian"):
            Select(driver.find_element(By.ID, "language")).select_by_value(language)

            for what, rows, (row, column) in FAULTY_ROWS:
                what = f"{language}, {what}"
                set_table(driver, rows)
                driver.find_element(By.ID, "calculate").click()
                table = "".join(",".join(r) + "\n" for r in rows).encode()
                _, refusal = companion_refusal(args.trace, [], language, table=table)
                checks.equal(what, message(driver), refusal.split(": ", 1)[1])
                checks.equal(f"{what}: the line", refusal.split(": ", 1)[0], f"line {row + 1}")
                checks.equal(f"{what}: marked", marked_fields(driver), [[row, COLUMNS.index(column)]])
                checks.equal(f"{what}: the focus", driver.execute_script(
                    "const e = document.activeElement; return [Number(e.dataset.row), Number(e.dataset.column)]"),
                    [row, COLUMNS.index(column)])
                checks.equal(f"{what}: the field in view", driver.execute_script(FOCUS_IN_VIEW), True)
                checks.equal(f"{what}: the table", table_differences(driver, rows), [])
                checks.equal(f"{what}: no trace", driver.find_elements(By.CSS_SELECTOR, "#trace p"), [])
                if len(rows) > 1000:
                    # Scrolled away and back, the row is made again, still marked.
                    driver.execute_script("document.activeElement.blur()")
                    scroll_table_to(driver, 0)
                    checks.equal(f"{what}: the row left the page", marked_fields(driver), [])
                    scroll_table_to_row(driver, row)
                    checks.equal(f"{what}: marked again on the page", marked_fields(driver),
                                 [[row, COLUMNS.index(column)]])
                reload_keeps(driver, checks, what, rows, language, [row, COLUMNS.index(column)])

            # Half of a character typed after a due date (a lone surrogate,
            # which no UTF-8 text holds; made in the page, as WebDriver
            # carries none): a value like any other that is no number. The
            # companion is given a question mark in its place.
            what = f"{language}, half a character in a due date"
            set_table(driver, [["1", "2", "3"], ["2", "1", "5"]])
            driver.execute_script(HALF_CHARACTER)
            driver.find_element(By.ID, "calculate").click()
            _, refusal = companion_refusal(args.trace, [], language, table=b"1,2,3\n2,1,5?\n")
            checks.equal(what, message(driver), refusal.split(": ", 1)[1])
            checks.equal(f"{what}: marked", marked_fields(driver), [[1, COLUMNS.index("dj")]])

            for name, _ in BAD_FILES:
                what = f"{language}, {name}"
                set_table(driver, GOOD)
                open_file(driver, os.path.join(folder, name))
                _, refusal = companion_refusal(args.trace, [name], language, cwd=folder)
                checks.equal(what, message(driver), refusal)
                checks.equal(f"{what}: the table", page_rows(driver), GOOD)
                reload_keeps(driver, checks, what, GOOD, language)

            for name, _ in LARGE_FILES:
                what = f"{language}, {name}"
                set_table(driver, GOOD)
                open_file(driver, os.path.join(folder, name))
                checks.equal(what, message(driver), TOO_LARGE[language].format(file=name))
                checks.equal(f"{what}: the table", page_rows(driver), GOOD)

            name, data = FAULTY_VALUES
            what = f"{language}, {name}"
            set_table(driver, GOOD)
            open_file(driver, os.path.join(folder, name))
            checks.equal(f"{what}: opened", page_rows(driver), [["1", "2", "3"], ["2", "x", "5"]])
            checks.equal(f"{what}: no message", message(driver), "")
            driver.find_element(By.ID, "calculate").click()
            _, refusal = companion_refusal(args.trace, [name], language, cwd=folder)
            # The companion names the file's line (3, after the header); the
            # page marks the table's second row.
            checks.equal(what, message(driver), refusal.split(": ", 1)[1])
            checks.equal(f"{what}: marked", marked_fields(driver), [[1, 1]])
            reload_keeps(driver, checks, what, [["1", "2", "3"], ["2", "x", "5"]], language)

            for code in NO_TABLE_CODES + [OUT_OF_RANGE]:
                what = f"{language}, code {code}"
                set_table(driver, GOOD)
                driver.find_element(By.ID, "new-exercise").click()
                field = driver.find_element(By.ID, "exercise-code")
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(code)
                driver.find_element(By.ID, "exercise-make").click()
                problem = driver.find_element(By.ID, "exercise-problem").get_attribute("textContent")
                status, refusal = companion_refusal(args.trace, ["--generate", "--code", code], language)
                if code == OUT_OF_RANGE:
                    # The companion refuses it as a wrong option (status 2),
                    # naming the code's part at fault, in English only.
                    checks.equal(f"{what}: the companion's status", status, 2)
                    checks.equal(f"{what}: the companion names the code", refusal.startswith("--code: J1001:"), True)
                    checks.equal(what, problem, BAD_CODE[language].format(code=code))
                else:
                    checks.equal(what, problem, refusal[len(code) + 2:])
                checks.equal(f"{what}: the field marked",
                             driver.find_element(By.ID, "exercise-code").get_attribute("aria-invalid"), "true")
                checks.equal(f"{what}: the dialog stays open",
                             driver.execute_script("return document.getElementById('exercise-dialog').open"), True)
                driver.find_element(By.ID, "exercise-close").click()
                checks.equal(f"{what}: the table", page_rows(driver), GOOD)
                # The same code as a link: the same words under the table.
                driver.execute_script("window.location.hash = arguments[0]", f"code={code}")
                link_message = message(driver)
                expected = BAD_CODE[language].format(code=code) if code == OUT_OF_RANGE else refusal[len(code) + 2:]
                checks.equal(f"{what} as a link", link_message, expected)
                checks.equal(f"{what} as a link: the table", page_rows(driver), GOOD)
                driver.execute_script("history.replaceState(null, '', location.pathname)")
                reload_keeps(driver, checks, what, GOOD, language)
    finally:
        driver.quit()
        server.shutdown()

    for failure in checks.failures:
        print(failure, file=sys.stderr)
    print(f"{checks.count} checks of faulty input, {len(checks.failures)} failures")
    return 0 if not checks.failures and checks.count > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
