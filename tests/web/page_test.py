#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site in headless Chromium, served from 127.0.0.1: for seeded
tables pasted into the job table, the page's trace lines after Calculate
equal what hodgson-trace prints for the same table, in English and in
Persian (switched on the page); the page asks no other address.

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


def wait_ready(driver):
    WebDriverWait(driver, 20).until(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))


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


def page_lines(driver):
    return [p.text for p in driver.find_elements(By.CSS_SELECTOR, "#trace p")]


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
