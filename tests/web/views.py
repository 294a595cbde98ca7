# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's views, for the checks that go through every one of them
(accessibility_test.py, requests_test.py): each entry a name and a function
that brings a page freshly opened, in the language chosen, to that view. A
new part of the page is checked everywhere by one more entry in VIEWS."""

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from page_test import PASTE, open_fresh, wait_for_views, waiting

# The worked example the package test also uses: job 2 is late.
TABLE = "1\t2\t3\n2\t4\t5\n3\t3\t7\n4\t1\t8\n"


def until(driver, script, *args):
    waiting(driver, 20).until(lambda d: d.execute_script(script, *args))


def table_pasted(driver):
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, TABLE)


def loaded(driver):
    pass


def calculated(driver):
    table_pasted(driver)
    driver.find_element(By.ID, "calculate").click()
    until(driver, "return document.querySelectorAll('#trace p').length > 0")
    wait_for_views(driver)


def steps_at_drop_with_argument(driver):
    # The chart and Step by Step show after Calculate; the first drop's step
    # and the argument, which is only put in the page when opened.
    calculated(driver)
    until(driver, "return !document.getElementById('steps-section').hidden")
    driver.find_element(By.ID, "steps-next-drop").click()
    driver.find_element(By.CSS_SELECTOR, "#steps-argument-box summary").click()
    until(driver, "return document.querySelectorAll('#steps-argument p').length > 0")


def exercise_dialog_open(driver):
    driver.find_element(By.ID, "new-exercise").click()
    until(driver, "return document.getElementById('exercise-dialog').open")


def answer_checked(driver):
    table_pasted(driver)
    driver.find_element(By.ID, "check-answer").send_keys("1 3 4\n")
    until(driver, "return document.getElementById('verdict').textContent !== ''")


def practice_started(driver):
    table_pasted(driver)
    driver.find_element(By.ID, "practice-start").click()
    until(driver, "return !document.getElementById('practice-session').hidden")


def practice_under_way(driver):
    practice_started(driver)
    # A wrong order: the hint shows under the question.
    driver.find_element(By.ID, "practice-answer").send_keys("4 3 2 1\n")
    until(driver, "return document.getElementById('practice-reply').textContent !== ''")


def practice_finished(driver):
    practice_started(driver)
    # Two wrong tries move on, so answers that are read whatever the
    # question finish the session; those not read count no try.
    field = driver.find_element(By.ID, "practice-answer")
    finished = "return !document.getElementById('practice-summary').hidden"
    for attempt in range(200):
        if driver.execute_script(finished):
            break
        field.send_keys(("1", "o", "none")[attempt % 3] + "\n")
    until(driver, finished)
    # Nothing is left to answer once the session is over.
    until(driver, "return document.getElementById('practice-answer').offsetParent === null")


def faulty_row(driver):
    # The first row as the page starts: a job number and two empty fields.
    driver.find_element(By.ID, "clear-all").click()
    driver.find_element(By.ID, "calculate").click()
    until(driver, "return !document.getElementById('message').hidden")


def long_table_at_fault(driver):
    # 3,000 rows, of which only those near the view are on the page, with
    # empty space standing for the others; the faulty row far down scrolled
    # to and marked.
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, "".join(f"{j}\t{'' if j == 2901 else 1 + j % 9}\t{4 * j}\n" for j in range(1, 3001)))
    driver.find_element(By.ID, "calculate").click()
    until(driver, "return document.querySelector('#jobs input[aria-invalid=\"true\"]') !== null")


VIEWS = [
    ("loaded", loaded),
    ("calculated", calculated),
    ("step by step at a drop, the argument open", steps_at_drop_with_argument),
    ("exercise dialog open", exercise_dialog_open),
    ("answer checked", answer_checked),
    ("practice under way", practice_under_way),
    ("practice finished", practice_finished),
    ("faulty row", faulty_row),
    ("a long table at a faulty row far down", long_table_at_fault),
]

LANGUAGES = ("English", "Persian")


def open_view(driver, url, language, bring):
    """A fresh page at url in the language, brought to a view."""
    open_fresh(driver, url)
    Select(driver.find_element(By.ID, "language")).select_by_value(language)
    bring(driver)
