#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Step by Step on the page in headless Chromium, driven by keyboard and by
mouse in English and Persian on the worked table

    1,4,5 / 2,3,6 / 3,2,7 / 4,5,9 / 5,1,10

(13 steps; job 1 goes at step 4, job 4 at step 8). Every move is checked
against the companion: the step's text is the trace line `hodgson-trace`
prints for that step, and the argument is what `--explain` prints after the
trace. The window's keys (Left and Right swapped in Persian, Space, Home,
End, Page Up and Down, + and -), its buttons, the timeline, play stopping
at the end, and a few things written down from the worked example: the
position, the line under the drop, what a screen reader hears, the cards
marked late and going. Practice on the same table draws the picture less
what its question asks.

    steps_test.py SITE_DIR HODGSON_TRACE [--screenshots DIR]
"""

import argparse
import subprocess
import sys

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import PASTE, browser, open_fresh, serve, wait_for_views, waiting

TABLE = "1,4,5\n2,3,6\n3,2,7\n4,5,9\n5,1,10\n"
STEPS = 13
FIRST_DROP = 3   # from 0: "Delay: Job 1 ..."
SECOND_DROP = 7  # "Delay: Job 4 ..."

# Written down from the worked example and checked by eye: at the first drop
# the third pass is still to come, two jobs are placed, job 2 finished late
# at 7 against 6 and job 1, the longer, goes.
WRITTEN = {
    "English": {
        "position": "Step 4 of 13",
        "explanation": "Job 2 finishes at 7, after its due date 6. The longest job so far, job 1 (tj = 4), goes.",
        "speech": "Delay: Job 1 with tj=4 removed because Cj=7 > dj=5. Pass 1 of 3, step 4 of 13; placed 2, "
                  "dropped 1; job 2 late: 7 > 6; longest job 1 goes",
        "play": "Play",
        "pause": "Pause",
    },
    "Persian": {
        "position": "گام 4 از 13",
        "play": "پخش",
        "pause": "مکث",
    },
}


def companion(trace, language, *options):
    run = subprocess.run([trace, "--language", language, *options], input=TABLE, capture_output=True, text=True,
                         check=True)
    return run.stdout.splitlines()


class StepsPage:
    def __init__(self, driver, language, lines):
        self.driver = driver
        self.language = language
        self.lines = lines
        self.failures = 0

    def fail(self, message):
        self.failures += 1
        print(f"{self.language}: {message}", file=sys.stderr)

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def sentence(self):
        return self.by_id("steps-sentence").text

    def timeline_value(self):
        return int(self.by_id("steps-timeline").get_attribute("value"))

    def expect_step(self, step, how):
        """The page shows step `step` (from 0): its trace line and its place
        on the timeline."""
        shown = self.sentence()
        if shown != self.lines[step] or self.timeline_value() != step + 1:
            self.fail(f"{how}: shows {shown!r} at {self.timeline_value()}, not step {step + 1} {self.lines[step]!r}")

    def keys(self, element_id, *keys):
        element = self.by_id(element_id)
        self.driver.execute_script("arguments[0].focus()", element)
        actions = ActionChains(self.driver)
        for key in keys:
            actions.send_keys(key)
        actions.perform()

    def announcement(self, heard):
        """What the page gives a screen reader to say once `heard` accepts it
        (within five seconds), else None."""
        try:
            waiting(self.driver, 5).until(lambda d: heard(self.by_id("announcer").get_attribute("textContent")))
        except TimeoutException:
            return None
        return self.by_id("announcer").text

    def playing(self):
        return self.by_id("steps-play").get_attribute("aria-pressed") == "true"

    def wait_stopped_at_end(self, how):
        try:
            waiting(self.driver, 20).until(lambda d: not self.playing())
        except Exception:
            self.fail(f"{how}: still playing")
            return
        self.expect_step(STEPS - 1, how)
        if self.by_id("steps-play").text != WRITTEN[self.language]["play"]:
            self.fail(f"{how}: the play button says {self.by_id('steps-play').text!r} after the end")

    def timeline_click(self, value):
        """A click on the timeline where `value` (1 to STEPS) lies, the thumb
        taken into account; right to left in Persian."""
        timeline = self.by_id("steps-timeline")
        width = timeline.size["width"]
        thumb = 16
        offset = thumb / 2 + (value - 1) / (STEPS - 1) * (width - thumb)
        if self.language == "Persian":
            offset = width - offset
        ActionChains(self.driver).move_to_element_with_offset(timeline, round(offset - width / 2), 0).click().perform()


def by_keyboard(page):
    rtl = page.language == "Persian"
    forward = Keys.ARROW_LEFT if rtl else Keys.ARROW_RIGHT
    back = Keys.ARROW_RIGHT if rtl else Keys.ARROW_LEFT
    page.keys("steps-forward", forward, forward, forward)
    page.expect_step(FIRST_DROP, "forward key three times")
    written = WRITTEN[page.language]
    if page.by_id("steps-position").text != written["position"]:
        page.fail(f"position {page.by_id('steps-position').text!r}, not {written['position']!r}")
    if page.by_id("steps-timeline").get_attribute("aria-valuetext") != written["position"]:
        page.fail("the timeline's value is not said as the position")
    if "explanation" in written and page.by_id("steps-explanation").text != written["explanation"]:
        page.fail(f"explanation {page.by_id('steps-explanation').text!r}")
    # The screen reader is told once the step's picture is on screen.
    heard = page.announcement(lambda text: text.startswith(page.lines[FIRST_DROP]))
    if heard is None:
        page.fail(f"what a screen reader hears, {page.by_id('announcer').text!r}, does not start with the step's "
                  "trace line")
    elif "speech" in written and heard != written["speech"]:
        page.fail(f"a screen reader hears {heard!r}")
    page.keys("steps-back", back)
    page.expect_step(FIRST_DROP - 1, "back key")
    # The picture of step 3: job 2 finishes late, job 1 goes.
    marked = page.driver.execute_script(
        "const number = (selector) => [...document.querySelectorAll(selector)].map(e => e.textContent);"
        "return [number('#steps-picture g.card.late text.card-number'),"
        " number('#steps-picture g.card.chosen text.card-number')];")
    if marked != [["2"], ["1"]]:
        page.fail(f"cards late and going: {marked}")
    page.keys("steps-timeline", Keys.END)
    page.expect_step(STEPS - 1, "End")
    page.keys("steps-timeline", Keys.PAGE_UP)
    page.expect_step(SECOND_DROP, "Page Up from the end")
    page.keys("steps-timeline", Keys.PAGE_UP)
    page.expect_step(FIRST_DROP, "Page Up again")
    page.keys("steps-timeline", Keys.HOME)
    page.expect_step(0, "Home")
    page.keys("steps-timeline", Keys.PAGE_DOWN, Keys.PAGE_DOWN)
    page.expect_step(SECOND_DROP, "Page Down twice")
    page.keys("steps-timeline", forward)
    page.expect_step(SECOND_DROP + 1, "forward key on the timeline")
    # Enter presses the button that has the cursor.
    page.keys("steps-back", Keys.ENTER)
    page.expect_step(SECOND_DROP, "Enter on Back")
    # Space plays and pauses, also on a button, which it does not press: at
    # the slowest speed no step goes by between the two.
    page.keys("steps-forward", "-", "-", "-", "-", "-", "-")
    if page.by_id("steps-speed").get_attribute("value") != "0":
        page.fail("minus does not reach the slowest speed")
    page.keys("steps-forward", Keys.SPACE)
    if not page.playing() or page.by_id("steps-play").text != WRITTEN[page.language]["pause"]:
        page.fail("Space does not play")
    page.keys("steps-forward", Keys.SPACE)
    if page.playing():
        page.fail("Space again does not pause")
    page.expect_step(SECOND_DROP, "Space twice on Forward")
    # Played at the fastest speed from three steps before the end.
    page.keys("steps-timeline", Keys.END, back, back, back, "+", "+", "+", "+", "+", "=")
    if page.by_id("steps-speed").get_attribute("value") != "5":
        page.fail("plus does not reach the fastest speed")
    page.keys("steps-timeline", Keys.SPACE)
    if not page.playing():
        page.fail("Space on the timeline does not play")
    page.wait_stopped_at_end("play by Space")


def by_mouse(page):
    page.by_id("steps-to-start").click()
    page.expect_step(0, "To Start")
    for _ in range(3):
        page.by_id("steps-forward").click()
    page.expect_step(FIRST_DROP, "Forward three times")
    page.by_id("steps-back").click()
    page.expect_step(FIRST_DROP - 1, "Back")
    page.by_id("steps-next-drop").click()
    page.by_id("steps-next-drop").click()
    page.expect_step(SECOND_DROP, "Next Drop twice")
    page.by_id("steps-previous-drop").click()
    page.expect_step(FIRST_DROP, "Previous Drop")
    page.by_id("steps-to-end").click()
    page.expect_step(STEPS - 1, "To End")
    for value in (6, 1, 13, 9):
        page.timeline_click(value)
        page.expect_step(value - 1, f"a click on the timeline at {value}")
    Select(page.by_id("steps-speed")).select_by_index(5)
    page.by_id("steps-play").click()
    if not page.playing():
        page.fail("Play does not play")
    page.wait_stopped_at_end("Play")
    # Played from the end, the steps start again.
    Select(page.by_id("steps-speed")).select_by_index(0)
    page.by_id("steps-play").click()
    page.expect_step(0, "Play at the end")
    page.by_id("steps-play").click()
    if page.playing():
        page.fail("Pause does not pause")


def argument(page, trace):
    explained = companion(trace, page.language, "--explain")
    expected = explained[explained.index("") + 1:]
    if page.by_id("steps-argument-box").get_attribute("open") is None:
        page.by_id("steps-argument-heading").click()
    paragraphs = "#steps-argument p"
    try:
        waiting(page.driver, 10).until(lambda d: d.find_elements(By.CSS_SELECTOR, paragraphs))
    except Exception:
        pass
    shown = [p.text for p in page.driver.find_elements(By.CSS_SELECTOR, paragraphs)]
    if shown != expected:
        page.fail(f"the argument is {shown}, not {expected}")


def layout(page):
    """Right to left in Persian: Back stands right of Forward."""
    back = page.by_id("steps-back").location["x"]
    forward = page.by_id("steps-forward").location["x"]
    if (back > forward) != (page.language == "Persian"):
        page.fail(f"Back at x={back}, Forward at x={forward}")


def practice_picture(page):
    """Practice draws Step by Step's picture less what the question asks:
    asked when job 1 (tj=4) finishes, its completion time is not drawn;
    answered, the next picture shows it, 4. The words stay for a screen
    reader as the picture's description."""
    def drawn(selector):
        return page.driver.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map(e => e.textContent)", selector)

    # The picture is drawn at the next frame after an answer: what it shows
    # is read once it is as expected, or after ten seconds.
    def drawn_by_then(selector, expected):
        try:
            waiting(page.driver, 10).until(lambda d: drawn(selector) == expected)
        except TimeoutException:
            pass
        return drawn(selector)

    page.by_id("practice-start").click()
    field = page.by_id("practice-answer")
    field.send_keys("1, 2, 3, 4, 5" + Keys.ENTER)
    cards = drawn_by_then("#practice-drawing g.card text.card-number", ["1", "2", "3", "4", "5"])
    if cards != ["1", "2", "3", "4", "5"]:
        page.fail(f"practice cards {cards}")
    if drawn("#practice-drawing text.completion"):
        page.fail(f"the asked completion is drawn: {drawn('#practice-drawing text.completion')}")
    field.send_keys("4" + Keys.ENTER)
    completion = drawn_by_then("#practice-drawing text.completion", ["4"])
    if completion != ["4"]:
        page.fail(f"after the answer the picture shows {completion}")
    described = page.driver.execute_script(
        "const svg = document.querySelector('#practice-drawing svg');"
        "return [svg.getAttribute('role'), document.getElementById(svg.getAttribute('aria-describedby')).textContent];")
    if described[0] != "img" or not described[1]:
        page.fail(f"the practice picture is not described: {described}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("--screenshots")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = 0
    checked = 0
    try:
        for language in ("English", "Persian"):
            driver = browser(1366, 900)
            try:
                open_fresh(driver, url)
                driver.find_element(By.ID, "clear-all").click()
                driver.execute_script(PASTE, TABLE)
                Select(driver.find_element(By.ID, "language")).select_by_value(language)
                driver.find_element(By.ID, "calculate").click()
                wait_for_views(driver)
                page = StepsPage(driver, language, companion(args.trace, language))
                if len(page.lines) != STEPS:
                    page.fail(f"the companion prints {len(page.lines)} lines")
                page.expect_step(0, "after Calculate")
                for check in (by_keyboard, by_mouse, layout):
                    check(page)
                    checked += 1
                argument(page, args.trace)
                checked += 1
                # The language changed on the same table keeps the step.
                page.by_id("steps-forward").click()
                other = "English" if language == "Persian" else "Persian"
                Select(driver.find_element(By.ID, "language")).select_by_value(other)
                page.language = other
                page.lines = companion(args.trace, other)
                page.expect_step(1, "after the language changed")
                argument(page, args.trace)
                checked += 1
                if language == "Persian":
                    practice_picture(page)
                    checked += 1
                failures += page.failures
            finally:
                driver.quit()

        if args.screenshots:
            for width in (360, 1366):
                for language in ("English", "Persian"):
                    shot = browser(max(width, 600), 1400)
                    shot.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                         {"width": width, "height": 1400, "deviceScaleFactor": 1, "mobile": False})
                    try:
                        open_fresh(shot, url)
                        shot.execute_script(PASTE, TABLE)
                        Select(shot.find_element(By.ID, "language")).select_by_value(language)
                        shot.find_element(By.ID, "calculate").click()
                        wait_for_views(shot)
                        for _ in range(2):
                            shot.find_element(By.ID, "steps-forward").click()
                        shot.find_element(By.ID, "steps-argument-heading").click()
                        shot.find_element(By.ID, "steps-section").screenshot(
                            f"{args.screenshots}/web-steps-{language.lower()}-{width}.png")
                        shot.find_element(By.ID, "chart-section").screenshot(
                            f"{args.screenshots}/web-chart-{language.lower()}-{width}.png")
                    finally:
                        shot.quit()
    finally:
        server.shutdown()

    print(f"{checked} checks of Step by Step, {failures} failures")
    return 0 if failures == 0 and checked > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
