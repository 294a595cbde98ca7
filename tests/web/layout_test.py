#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site's views at a phone's width (360 px) and a laptop's
(1366 px), in English and in Persian, with every view open (a trace,
a checked answer, Practice, a message): the page scrolls only up and down;
nothing but the table's, the trace's and the pictures' own scrolling
regions reaches past its width; every button and field can be reached on screen; the exercise
dialog fits the screen.

    layout_test.py SITE_DIR [--screenshots DIR]
"""

import argparse
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from page_test import PASTE, browser, open_fresh, seeded_table, serve, wait_for_views

# Regions that scroll sideways on their own: the table, the trace, and the
# chart's and the steps' pictures, drawn at the width they need.
SCROLLERS = ".table-frame, #trace, .picture-frame"

PAST_THE_EDGE = """
const width = document.documentElement.clientWidth;
return [...document.querySelectorAll('body *')]
  .filter(e => !e.closest(arguments[0]) && !e.closest('dialog:not([open])') && e.getClientRects().length > 0)
  .filter(e => { const r = e.getBoundingClientRect(); return r.width > 0 && (r.right > width + 0.5 || r.left < -0.5); })
  .map(e => `${e.tagName.toLowerCase()}#${e.id} ${Math.round(e.getBoundingClientRect().left)}..${Math.round(e.getBoundingClientRect().right)}`);
"""

# Buttons and fields (of the page, or of the open dialog) outside the table
# that are shown but not within the page's width (those in the table scroll
# with it).
UNREACHABLE = """
const width = document.documentElement.clientWidth;
return [...document.querySelector(arguments[0]).querySelectorAll('button, input, select')]
  .filter(e => !e.closest('.table-frame') && !e.closest('dialog:not([open])') && e.getClientRects().length > 0
          && e.type !== 'file')
  .filter(e => { const r = e.getBoundingClientRect(); return r.left < -0.5 || r.right > width + 0.5 || r.width < 1; })
  .map(e => e.id || e.tagName);
"""


OPEN_EVERY_VIEW = """
const byId = (id) => document.getElementById(id);
byId('calculate').click();
byId('check-answer').value = '1 2 3 4 5 6 7';
byId('check-form').requestSubmit();
byId('practice-start').click();
byId('practice-answer').value = '1';
byId('practice-form').requestSubmit();
"""


def emulate(driver, width, height):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--screenshots")
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = []
    views = 0
    driver = browser(1366, 800)
    try:
        for width in (360, 1366):
            emulate(driver, width, 740)
            for language in ("English", "Persian"):
                what = f"{width} px, {language}"
                open_fresh(driver, url)
                Select(driver.find_element(By.ID, "language")).select_by_value(language)
                driver.execute_script(PASTE, seeded_table(7) + "100000000\t200000000\t300000000\n")
                # Through the page's own handlers, so that a view laid out
                # off screen is measured rather than refused by the driver.
                driver.execute_script(OPEN_EVERY_VIEW)
                wait_for_views(driver)
                driver.execute_script("window.location.hash = 'code=J10-X'")
                views += 1
                sizes = driver.execute_script(
                    "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]")
                if sizes[0] > sizes[1]:
                    failures.append(f"{what}: the page scrolls sideways ({sizes[0]} px in {sizes[1]} px)")
                past = driver.execute_script(PAST_THE_EDGE, SCROLLERS)
                if past:
                    failures.append(f"{what}: past the page's edge: {past[:8]}")
                unreachable = driver.execute_script(UNREACHABLE, "body")
                if unreachable:
                    failures.append(f"{what}: off screen: {unreachable}")
                if args.screenshots:
                    height = driver.execute_script("return document.documentElement.scrollHeight")
                    emulate(driver, width, min(height, 6000))
                    driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0)")
                    driver.save_screenshot(f"{args.screenshots}/page-{language.lower()}-{width}.png")
                    emulate(driver, width, 740)

                driver.execute_script("document.getElementById('new-exercise').click()")
                views += 1
                box = driver.execute_script(
                    "const r = document.getElementById('exercise-dialog').getBoundingClientRect();"
                    "return [r.left, r.top, r.right, r.bottom, innerWidth, innerHeight]")
                left, top, right, bottom, screen_width, screen_height = box
                if left < 0 or top < 0 or right > screen_width or bottom > screen_height:
                    failures.append(f"{what}: the dialog {box[:4]} does not fit the screen {box[4:]}")
                unreachable = driver.execute_script(UNREACHABLE, "#exercise-dialog")
                if unreachable:
                    failures.append(f"{what}: off screen in the dialog: {unreachable}")
                if args.screenshots:
                    driver.save_screenshot(f"{args.screenshots}/dialog-{language.lower()}-{width}.png")
                driver.execute_script("document.getElementById('exercise-dialog').close()")
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{views} views measured at 360 and 1366 px, {len(failures)} failures")
    return 0 if not failures and views > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
