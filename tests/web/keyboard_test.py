#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every command of the built site by keyboard alone and by mouse, in
English and in Persian.

Each command below is reached with Tab from the top of the page (or of the
open dialog) and carried out with Enter or Space, or a field is filled and
Enter pressed; then the same command is clicked; and where the page has a
shortcut (Ctrl+O, Ctrl+S) it is pressed too. After each, the command's
effect is checked on the page.

A new view adds its commands to COMMANDS: a name, the element, how the
keyboard carries it out, what must be true before (prepare) and how its
effect shows (effect, which returns None when it shows and otherwise what
was seen).

Then, on a 3,000-row table of which only the rows near the view are on the
page: Tab and Shift+Tab across rows, also to a row not yet on the page;
typing into a field scrolled out of view; Add Row and Remove far down.

    keyboard_test.py SITE_DIR
"""

import argparse
import os
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import (FOCUS_IN_VIEW, FOCUSED_FIELD, PASTE, TABLE_ON_PAGE, browser, open_fresh, scroll_table_to,
                       scroll_table_to_row, serve, table_differences)

TABLE = [["3", "4", "9"], ["1", "2", "5"], ["2", "6", "8"]]
# The table as the window saves it, written down: a header, then the rows.
SAVED = "j,tj,dj\n3,4,9\n1,2,5\n2,6,8\n"
OPENED = [["7", "1", "2"], ["8", "3", "9"]]


def rows(driver):
    return driver.execute_script(
        "return [...document.querySelectorAll('#jobs tbody tr')].map(tr => "
        "[...tr.querySelectorAll('input')].map(input => input.value))")


def text(driver, element_id):
    return driver.find_element(By.ID, element_id).get_attribute("textContent")


def shown(driver, element_id):
    return driver.find_element(By.ID, element_id).is_displayed()


def set_table(driver, table=TABLE):
    driver.execute_script("if (document.getElementById('exercise-dialog').open) "
                          "document.getElementById('exercise-dialog').close()")
    driver.find_element(By.ID, "clear-all").click()
    driver.execute_script(PASTE, "".join("\t".join(row) + "\n" for row in table))


def practice_open(driver):
    set_table(driver)
    if not shown(driver, "practice-session"):
        driver.find_element(By.ID, "practice-start").click()


def progress(driver):
    return driver.execute_script("return document.getElementById('practice-progress').value")


class State:
    """What a command's check compares with: taken before it runs."""

    def __init__(self, driver, folder):
        self.rows = rows(driver)
        self.progress = progress(driver)
        self.language = driver.find_element(By.ID, "language").get_attribute("value")
        self.opened = driver.execute_script("return window.testChooserOpened || 0")
        self.printed = driver.execute_script("return window.testPrinted || 0")
        self.folder = folder


def downloaded(folder):
    for _ in range(50):
        names = [name for name in os.listdir(folder) if not name.endswith(".crdownload")]
        if names:
            path = os.path.join(folder, names[0])
            with open(path, encoding="utf-8") as handle:
                content = handle.read()
            os.unlink(path)
            return names[0], content
        time.sleep(0.1)
    return None, None


# As in the window, a saved table takes the name of the file opened last.
last_opened = {"name": "jobs.csv"}


def effect_of_save(driver, before):
    name, content = downloaded(before.folder)
    return None if (name, content) == (last_opened["name"], SAVED) else (name, content)


def effect_of_open(driver, before):
    # The browser's file chooser is the browser's: the test sees that the
    # command asked for it, then answers it as the chooser would.
    opened = driver.execute_script("return window.testChooserOpened || 0")
    if opened != before.opened + 1:
        return f"the file chooser was asked for {opened - before.opened} times"
    driver.find_element(By.ID, "open-file").send_keys(os.path.join(os.path.dirname(before.folder), "opened.csv"))
    time.sleep(0.3)
    last_opened["name"] = "opened.csv"
    return None if rows(driver) == OPENED else rows(driver)


def switch_language_by_keyboard(driver, element):
    element.send_keys(Keys.ARROW_DOWN if element.get_attribute("value") == "English" else Keys.ARROW_UP)


def other_language(before):
    return "Persian" if before.language == "English" else "English"


COMMANDS = [
    {"name": "add a row", "target": "#add-row", "prepare": set_table,
     "effect": lambda d, b: None if len(rows(d)) == len(b.rows) + 1 and rows(d)[-1] == ["", "", ""] else rows(d)},
    {"name": "remove a row", "target": "#jobs tbody tr:nth-child(2) button", "prepare": set_table,
     "effect": lambda d, b: None if rows(d) == [b.rows[0], b.rows[2]] else rows(d)},
    {"name": "Calculate", "target": "#calculate", "prepare": lambda d: (set_table(d), d.execute_script(
        "document.getElementById('trace').replaceChildren()")),
     "effect": lambda d, b: None if d.find_elements(By.CSS_SELECTOR, "#trace p") else "no trace"},
    {"name": "Clear All", "target": "#clear-all", "prepare": set_table,
     "effect": lambda d, b: None if rows(d) == [["1", "", ""]] else rows(d)},
    {"name": "Open Job Table", "target": "#open-table", "shortcut": "o", "prepare": set_table,
     "effect": effect_of_open},
    {"name": "Save Job Table", "target": "#save-table", "shortcut": "s", "prepare": set_table,
     "effect": effect_of_save},
    {"name": "New Exercise", "target": "#new-exercise", "prepare": set_table,
     "effect": lambda d, b: None if d.execute_script(
         "return document.getElementById('exercise-dialog').open") else "the dialog is closed"},
    {"name": "make the exercise", "target": "#exercise-make",
     "prepare": lambda d: (set_table(d), d.find_element(By.ID, "new-exercise").click()),
     "effect": lambda d, b: None if rows(d) != b.rows and not d.execute_script(
         "return document.getElementById('exercise-dialog').open") else "no new table"},
    {"name": "close the dialog", "target": "#exercise-close",
     "prepare": lambda d: (set_table(d), d.find_element(By.ID, "new-exercise").click()),
     "effect": lambda d, b: None if rows(d) == b.rows and not d.execute_script(
         "return document.getElementById('exercise-dialog').open") else "the dialog is open"},
    {"name": "Check an Answer", "target": "#check-answer", "typed": "1 2", "button": "#check-button",
     "prepare": lambda d: (set_table(d), d.execute_script(
         "document.getElementById('verdict').textContent = ''")),
     "effect": lambda d, b: None if text(d, "verdict") else "no verdict"},
    {"name": "start Practice", "target": "#practice-start",
     "prepare": lambda d: (set_table(d), d.execute_script(
         "document.getElementById('practice-session').hidden = true")),
     "effect": lambda d, b: None if shown(d, "practice-session") and progress(d) == 0 else "no session"},
    {"name": "answer in Practice", "target": "#practice-answer", "typed": "1, 2, 3",
     "button": "#practice-answer-button", "prepare": lambda d: (practice_open(d), d.find_element(
         By.ID, "practice-again").click()),
     "effect": lambda d, b: None if text(d, "practice-reply") else "no reply"},
    {"name": "Practice again", "target": "#practice-again",
     "prepare": lambda d: (practice_open(d), d.find_element(By.ID, "practice-answer").clear(),
                           d.find_element(By.ID, "practice-again").click(),
                           d.find_element(By.ID, "practice-answer").send_keys("1, 2, 3", Keys.ENTER)),
     "effect": lambda d, b: None if progress(d) == 0 and b.progress == 1 else (b.progress, progress(d))},
    {"name": "print the practice record", "target": "#practice-print", "prepare": practice_open,
     "effect": lambda d, b: None if d.execute_script("return window.testPrinted") == b.printed + 1
     and d.find_elements(By.CSS_SELECTOR, "#practice-record h1") else "not printed"},
    {"name": "switch the language", "target": "#language", "keyboard": switch_language_by_keyboard,
     "click": lambda d, e, b: Select(e).select_by_value(other_language(b)),
     "prepare": lambda d: None,
     "effect": lambda d, b: None if d.find_element(By.ID, "language").get_attribute("value") == other_language(b)
     and d.execute_script("return document.documentElement.lang") == ("fa" if other_language(b) == "Persian"
                                                                       else "en") else "not switched"},
]

# What the browser itself would do is left to it: the file chooser and the
# print preview, which a headless browser has no window for, are counted.
STUBS = """
if (window.testChooserOpened !== undefined) return;
window.testChooserOpened = 0;
document.getElementById('open-file').addEventListener('click', event => {
  window.testChooserOpened += 1;
  event.preventDefault();
});
window.testPrinted = 0;
window.print = () => { window.testPrinted += 1; };
"""


def tab_to(driver, element, limit=120):
    """Tab from the start of the page (or of the open dialog) until the
    element has the focus; False when it never gets it."""
    driver.execute_script("document.activeElement && document.activeElement.blur()")
    for _ in range(limit):
        ActionChains(driver).send_keys(Keys.TAB).perform()
        if driver.execute_script("return document.activeElement === arguments[0]", element):
            return True
    return False


def run(driver, command, way, language, folder, failures):
    driver.execute_script(STUBS)
    command["prepare"](driver)
    element = driver.find_element(By.CSS_SELECTOR, command["target"])
    before = State(driver, folder)
    if way == "mouse":
        if "click" in command:
            command["click"](driver, element, before)
        elif "typed" in command:
            element.clear()
            element.send_keys(command["typed"])
            driver.find_element(By.CSS_SELECTOR, command["button"]).click()
        else:
            element.click()
    elif way == "shortcut":
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(command["shortcut"]).key_up(Keys.CONTROL).perform()
    else:
        if not tab_to(driver, element):
            failures.append(f"{language}, {command['name']}: not reached with Tab")
            return
        if "keyboard" in command:
            command["keyboard"](driver, element)
        elif "typed" in command:
            ActionChains(driver).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
            ActionChains(driver).send_keys(command["typed"], Keys.ENTER).perform()
        else:
            # Enter in English, Space in Persian: both carry out a button.
            ActionChains(driver).send_keys(Keys.ENTER if language == "English" else Keys.SPACE).perform()
    problem = command["effect"](driver, before)
    if problem is not None:
        failures.append(f"{language}, {command['name']} by {way}: {problem}")


# A long table: only the rows near the view are on the page, so Tab at the
# edge of those rows, and a row scrolled away while its field has the
# focus, are the page's to handle.
LONG_TABLE = [[str(j), str(1 + j % 7), str(5 * j)] for j in range(1, 3001)]


def long_table_checks(driver, language, failures):
    """Tab and Shift+Tab through fields and rows of a 3,000-row table, at the
    edge of the rows on the page too; typing into a field scrolled out of
    view; Add Row and a row's remove button far down. Answers the number of
    checks made."""
    rows = [row[:] for row in LONG_TABLE]
    checks = 0

    def check(what, seen, expected):
        nonlocal checks
        checks += 1
        if seen != expected:
            failures.append(f"{language}, long table, {what}: {seen!r}, expected {expected!r}")

    def keys(*sent):
        ActionChains(driver).send_keys(*sent).perform()

    def focus(row, column):
        if not on_page(row):
            scroll_table_to_row(driver, row)
        driver.execute_script("const [row, column] = arguments;"
                              "const tr = document.querySelector(`#jobs tr[aria-rowindex=\"${row + 2}\"]`);"
                              "if (tr) tr.querySelectorAll('input, button')[column].focus();", row, column)

    def on_page(row):
        return row in [place for place, _, _ in driver.execute_script(TABLE_ON_PAGE)[1]]

    set_table(driver, rows)
    check("pasted", table_differences(driver, rows), [])

    # Thirty rows on by Tab, field by field, and three back by Shift+Tab.
    scroll_table_to_row(driver, 1500)
    focus(1500, 0)
    keys(*[Keys.TAB] * (4 * 30 + 2))
    check("after 122 Tabs from row 1,501", driver.execute_script(FOCUSED_FIELD), [1530, 2])
    check("after 122 Tabs, in view", driver.execute_script(FOCUS_IN_VIEW), True)
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(*[Keys.TAB] * (4 * 3 + 2)).key_up(Keys.SHIFT).perform()
    check("after 14 Shift+Tabs", driver.execute_script(FOCUSED_FIELD), [1527, 0])

    # The last row fully in view: Tab from its remove button.
    last = driver.execute_script("""
const frame = document.querySelector('.table-frame').getBoundingClientRect();
const buttons = [...document.querySelectorAll('#jobs tbody button')]
  .filter(b => b.getBoundingClientRect().bottom <= frame.bottom && b.getBoundingClientRect().top >= frame.top);
return Number(buttons[buttons.length - 1].dataset.row);""")
    focus(last, 3)
    keys(Keys.TAB)
    check("Tab from the last row in view", driver.execute_script(FOCUSED_FIELD), [last + 1, 0])
    check("Tab from the last row in view, in view", driver.execute_script(FOCUS_IN_VIEW), True)

    # Scrolled away, the row with the focus stays on the page alone: Tab
    # from it reaches the next row, not on the page until then.
    focus(1526, 3)
    scroll_table_to(driver, 0)
    check("the row with the focus, scrolled away", driver.execute_script(FOCUSED_FIELD), [1526, 3])
    check("the next row, scrolled away", on_page(1527), False)
    keys(Keys.TAB)
    check("Tab to a row not on the page", driver.execute_script(FOCUSED_FIELD), [1527, 0])
    check("Tab to a row not on the page, in view", driver.execute_script(FOCUS_IN_VIEW), True)
    scroll_table_to(driver, 1)
    check("the row before, scrolled away", on_page(1526), False)
    ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
    check("Shift+Tab to a row not on the page", driver.execute_script(FOCUSED_FIELD), [1526, 3])
    check("Shift+Tab to a row not on the page, in view", driver.execute_script(FOCUS_IN_VIEW), True)

    # Typing goes on into a field scrolled out of view.
    focus(1526, 2)
    scroll_table_to(driver, 0)
    keys(Keys.END, "9")
    rows[1526][2] += "9"
    scroll_table_to_row(driver, 1526)
    check("typed into a field scrolled away", table_differences(driver, rows), [])

    # Add Row: the new last row, its first field in view.
    driver.find_element(By.ID, "add-row").click()
    rows.append(["", "", ""])
    check("Add Row: the focus", driver.execute_script(FOCUSED_FIELD), [3000, 0])
    check("Add Row: in view", driver.execute_script(FOCUS_IN_VIEW), True)
    check("Add Row: the table", table_differences(driver, rows), [])

    # Remove far down: the row after takes its place, and its first field the focus.
    check("row 2,951 scrolled to", scroll_table_to_row(driver, 2950), True)
    for button in driver.find_elements(By.CSS_SELECTOR, '#jobs button[data-row="2950"]'):
        button.click()
    del rows[2950]
    check("remove row 2,951: the focus", driver.execute_script(FOCUSED_FIELD), [2950, 0])
    check("remove row 2,951: the table", table_differences(driver, rows), [])
    return checks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    root = tempfile.mkdtemp()
    folder = os.path.join(root, "downloads")
    os.mkdir(folder)
    with open(os.path.join(root, "opened.csv"), "w", encoding="utf-8") as handle:
        handle.write("".join(",".join(row) + "\n" for row in OPENED))
    failures = []
    done = 0
    driver = browser(1366, 900)
    try:
        driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        open_fresh(driver, url)
        for language in ("English", "Persian"):
            Select(driver.find_element(By.ID, "language")).select_by_value(language)
            for command in COMMANDS:
                ways = ["keyboard", "mouse"] + (["shortcut"] if "shortcut" in command else [])
                for way in ways:
                    if command["target"] == "#language":
                        # Back to the language of this round before each try.
                        Select(driver.find_element(By.ID, "language")).select_by_value(language)
                    run(driver, command, way, language, folder, failures)
                    done += 1
            Select(driver.find_element(By.ID, "language")).select_by_value(language)
            done += long_table_checks(driver, language, failures)
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{done} commands carried out by keyboard, mouse and shortcut and checks of a long table, "
          f"{len(failures)} failures")
    return 0 if not failures and done > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
