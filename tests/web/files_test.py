#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Table files and the printed practice record on the built site, in
headless Chromium.

Open: table files in the forms the window reads (a byte-order mark, CR LF
or CR alone, a header, quoted fields, mixed separators, blank lines and
empty rows) open into the table whose trace, in English and in Persian, is
the one hodgson-trace prints for the same file; a file dropped on the table
opens too, or leaves the table with the window's message. Save: the table downloaded
is the window's table file (written down for a few tables: a header, the
rows as typed, empty rows left out, a value with a separator quoted), and
the companion reads it back into the same trace.

Print: with Practice open, the page printed to PDF (Chromium's own print)
holds the practice record and nothing else of the page: its lines, read back
with pdftotext, are the window's record, built here from the companion's
questions and grades and the record's wording written down; a table made
from an exercise code has the code on its record until it is edited.

    files_test.py SITE_DIR HODGSON_TRACE [--keep DIR]
"""

import argparse
import base64
import datetime
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import browser, open_fresh, serve
from practice_grades_test import wrong_answer

OPEN_CASES = [
    ("bom-crlf-header.csv", b"\xef\xbb\xbfj,tj,dj\r\n1,4,6\r\n2,3,5\r\n3,2,9\r\n"),
    ("cr-only.csv", b"Job;Time;Due\r5;2;3\r6;1;3\r7;4;8\r"),
    ("quoted.csv", b'"j","tj","dj"\n"10","3","4"\n"11",2,"3"\n12,"5",20\n'),
    ("mixed-blank.tsv", b"\n1\t2\t3\n,,\n\t \n2;4,6\n3\t1;5\n\n"),
    ("persian-digits.txt", "۱,۲,۳\n۲,۵,۴\n".encode("utf-8")),
    ("no-final-line-end.csv", b"4,7,7\n9,1,2"),
]

# Tables typed into the page and the file the window saves for each,
# written down.
SAVE_CASES = [
    ([["3", "4", "9"], ["1", "2", "5"]], "j,tj,dj\n3,4,9\n1,2,5\n"),
    ([["3", "4", "9"], ["", "", ""], ["1", "2", "5"], ["", "", ""]], "j,tj,dj\n3,4,9\n1,2,5\n"),
    ([["3", "1,5", "9"], ["4", 'a"b', " 7 "]], 'j,tj,dj\n3,"1,5",9\n4,"a""b", 7 \n'),
]

MISTAKE_LINES = [("order", "Due-date order"), ("finish", "Completion times"), ("on_time", "On time or late"),
                 ("goes", "The job that goes"), ("final", "The final answer")]


def companion_trace(trace, path, language):
    run = subprocess.run([trace, path, "--language", language], capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


def companion_json(trace, path, *options):
    run = subprocess.run([trace, path, "--format", "json", *options], capture_output=True, text=True)
    assert run.returncode in (0, 3), run.stderr
    return json.loads(run.stdout)


# A file dragged from the desktop and dropped on the table.
DROP = """
const [bytes, name] = arguments;
const data = new DataTransfer();
data.items.add(new File([new Uint8Array(bytes)], name, {type: 'text/csv'}));
const table = document.getElementById('jobs');
for (const type of ['dragenter', 'dragover', 'drop']) {
  table.dispatchEvent(new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
}
"""


def page_rows(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#jobs tbody tr')].map(tr => "
        "[...tr.querySelectorAll('input')].map(input => input.value))")


def trace_lines(driver):
    return [p.get_attribute("textContent") for p in driver.find_elements(By.CSS_SELECTOR, "#trace p")]


def open_file(driver, path):
    chooser = driver.find_element(By.ID, "open-file")
    driver.execute_script("arguments[0].value = ''", chooser)
    chooser.send_keys(path)
    time.sleep(0.3)


def downloaded(folder):
    for _ in range(50):
        names = [name for name in os.listdir(folder) if not name.endswith(".crdownload")]
        if names:
            path = os.path.join(folder, names[0])
            with open(path, "rb") as handle:
                data = handle.read()
            os.unlink(path)
            return names[0], data
        time.sleep(0.1)
    return None, None


def type_table(driver, rows):
    driver.find_element(By.ID, "clear-all").click()
    for _ in range(len(rows) - 1):
        driver.find_element(By.ID, "add-row").click()
    fields = driver.find_elements(By.CSS_SELECTOR, "#jobs tbody input")
    for field, value in zip(fields, [value for row in rows for value in row]):
        field.clear()
        if value:
            field.send_keys(value)


def expected_record(questions, plan, graded, answered, name):
    """The record's lines as the window's Practice Record says them, for a
    session stopped after `answered` questions (all of them: finished)."""
    lines = ["Practice Record", f"Name: {name}", f"Date: {datetime.date.today().isoformat()}",
             "Questions and answers"]
    for number, (question, tries) in enumerate(zip(questions, plan), start=1):
        lines.append(f"Question {number}: {question['text']}")
        if number > answered:
            lines.append("Not answered")
            continue
        for k, answer in enumerate(tries, start=1):
            right = answer == question["answer"]
            lines.append(f"Try {k}: {answer} ({'right' if right else 'wrong'})")
        if tries[-1] != question["answer"]:
            lines.append(f"The right answer: {question['answer']}")
    total = len(questions)
    first_wrong = {m["index"] - 1: m["kind"] for m in graded["mistakes"] if m["index"] <= answered}
    lines += ["Score", f"Right at the first try: {answered - len(first_wrong)} of {total}"]
    if answered < total:
        lines.append(f"Questions answered: {answered} of {total}")
    lines.append("Mistakes by kind:")
    for kind, label in MISTAKE_LINES:
        kinds = {kind} | ({"late"} if kind == "final" else set())
        lines.append(f"{label}: {sum(1 for k in first_wrong.values() if k in kinds)}")
    return lines


def printed_lines(driver, keep, name):
    pdf = base64.b64decode(driver.print_page())
    with tempfile.NamedTemporaryFile(suffix=".pdf", delete=False) as handle:
        handle.write(pdf)
        path = handle.name
    if keep:
        with open(os.path.join(keep, name), "wb") as handle:
            handle.write(pdf)
    run = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True, text=True, check=True)
    os.unlink(path)
    # pdftotext marks the direction of right-to-left runs with embeddings.
    text = re.sub("[\u200e\u200f\u202a-\u202e]", "", run.stdout)
    return [line.strip() for line in text.splitlines() if line.strip()]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("--keep", help="a folder for the printed PDFs")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    folder = tempfile.mkdtemp()
    downloads = os.path.join(folder, "downloads")
    os.mkdir(downloads)
    failures = []
    checks = 0

    def check(what, page, expected):
        nonlocal checks
        checks += 1
        if page != expected:
            failures.append(f"{what}: page {page!r}, expected {expected!r}")

    driver = browser(1366, 900)
    try:
        driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        open_fresh(driver, url)
        for name, data in OPEN_CASES:
            path = os.path.join(folder, name)
            with open(path, "wb") as handle:
                handle.write(data)
            driver.find_element(By.ID, "clear-all").click()
            open_file(driver, path)
            for language in ("English", "Persian"):
                Select(driver.find_element(By.ID, "language")).select_by_value(language)
                driver.find_element(By.ID, "calculate").click()
                check(f"{name}, {language}: the trace", trace_lines(driver), companion_trace(args.trace, path, language))
            Select(driver.find_element(By.ID, "language")).select_by_value("English")
            # Saved again, it is a table file of the same trace, named as opened.
            driver.find_element(By.ID, "save-table").click()
            saved_name, saved = downloaded(downloads)
            check(f"{name}: the saved file's name", saved_name, name)
            resaved = os.path.join(folder, "resaved.csv")
            with open(resaved, "wb") as handle:
                handle.write(saved or b"")
            check(f"{name}: the saved file's trace", companion_trace(args.trace, resaved, "English"),
                  companion_trace(args.trace, path, "English"))
        open_file(driver, os.path.join(folder, "quoted.csv"))
        check("rows of quoted.csv", page_rows(driver), [["10", "3", "4"], ["11", "2", "3"], ["12", "5", "20"]])

        # A file dropped on the table opens as chosen ones do; one that is
        # no table leaves the table as it was, with the window's message.
        for name, data, rows in (("dropped.csv", b"5,1,2\r\n6,2,9\r\n", [["5", "1", "2"], ["6", "2", "9"]]),
                                 ("dropped-bad.csv", b"5,1,2\n6,2\n", [["5", "1", "2"], ["6", "2", "9"]])):
            driver.execute_script(DROP, list(data), name)
            time.sleep(0.3)
            check(f"{name} dropped on the table", page_rows(driver), rows)
            shown = driver.find_element(By.ID, "message")
            check(f"{name} dropped: the message", shown.get_attribute("textContent") if shown.is_displayed() else "",
                  "" if name == "dropped.csv" else
                  "dropped-bad.csv, line 2: each line of a job table has three fields (job number, processing time, "
                  "due date), separated by commas, tabs or semicolons.")

        for rows, expected in SAVE_CASES:
            type_table(driver, rows)
            driver.find_element(By.ID, "save-table").click()
            _, saved = downloaded(downloads)
            check(f"saving {rows}", saved, expected.encode("utf-8"))

        # Practice on a table, stopped partway: right, wrong then right, and
        # twice wrong (the answer shown) at the first questions.
        table = os.path.join(folder, "practice.csv")
        with open(table, "w", encoding="utf-8") as handle:
            handle.write("1,4,5\n2,3,6\n3,2,7\n4,6,20\n")
        questions = companion_json(args.trace, table, "--practice-questions")["questions"]
        rng = random.Random(5)
        plan = []
        for i, question in enumerate(questions):
            right = question["answer"]
            other = wrong_answer(question, ["1", "2", "3", "4"], rng)
            plan.append([[right], [other, right], [other, other]][i % 3])
        for answered, language in ((5, "English"), (len(questions), "English"), (5, "Persian")):
            Select(driver.find_element(By.ID, "language")).select_by_value(language)
            driver.find_element(By.ID, "clear-all").click()
            open_file(driver, table)
            driver.find_element(By.ID, "practice-start").click()
            field = driver.find_element(By.ID, "practice-answer")
            for tries in plan[:answered]:
                for answer in tries:
                    field.send_keys(Keys.CONTROL, "a")
                    field.send_keys(answer, Keys.ENTER)
            name_field = driver.find_element(By.ID, "practice-name")
            name_field.clear()
            name_field.send_keys("Sara Ahmadi")
            driver.find_element(By.ID, "calculate").click()
            answers_file = os.path.join(folder, "answers.txt")
            with open(answers_file, "w", encoding="utf-8") as handle:
                handle.write("".join(tries[0] + "\n" for tries in plan))
            graded = companion_json(args.trace, table, "--grade-practice", answers_file)
            lines = printed_lines(driver, args.keep, f"record-{language.lower()}-{answered}.pdf")
            what = f"the printed record ({language}, {answered} answered)"
            if language == "English":
                expected = expected_record(questions, plan, graded, answered, "Sara Ahmadi")
                # The table's cells come between the details and the
                # questions; the time taken is the clock's.
                start = lines.index("Questions and answers") if "Questions and answers" in lines else 0
                check(f"{what}: up to the table", lines[:3], expected[:3])
                check(f"{what}: from the questions on", lines[start:-1], expected[3:])
                check(f"{what}: the time taken", bool(re.fullmatch(r"Time taken: \d+:\d\d", lines[-1])), True)
                cells = lines[3:start]
                check(f"{what}: the table's cells", sorted(c for c in cells if c.isdigit()),
                      sorted(["1", "4", "5", "2", "3", "6", "3", "2", "7", "4", "6", "20"]))
            else:
                # In Persian, the record's title and the student's name; the
                # page's texts in any language are not printed.
                check(f"{what}: the title", "کارنامه تمرین" in lines, True)
                check(f"{what}: the name", any("Sara Ahmadi" in line for line in lines), True)
            page_texts = ["Calculate", "محاسبه", "Results", "نتایج", "Step 1", "Check an Answer"]
            check(f"{what}: nothing else of the page",
                  [t for t in page_texts if any(t in line for line in lines)], [])

        # A table made from an exercise code: the record names the code, as
        # long as the table is the one the code made.
        code = "J4-P2.9-T40-R60-S7"
        Select(driver.find_element(By.ID, "language")).select_by_value("English")
        for edited in (False, True):
            driver.execute_script("window.location.hash = arguments[0]", f"code={code}")
            driver.execute_script("history.replaceState(null, '', location.pathname)")
            if edited:
                field = driver.find_element(By.CSS_SELECTOR, "#jobs tbody input")
                field.send_keys(Keys.END, "0")
            driver.find_element(By.ID, "practice-start").click()
            details = printed_lines(driver, None, "")[:4]
            check(f"the record's details, {'edited ' if edited else ''}table of {code}",
                  [line for line in details if line.startswith("Exercise code:")],
                  [] if edited else [f"Exercise code: {code}"])
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{checks} checks of opened, saved and printed files, {len(failures)} failures")
    return 0 if not failures and checks > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
