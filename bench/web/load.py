#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web edition's size and load speed, in headless Chromium with the
built site served from 127.0.0.1:

- what the page loads (the Persian font apart, which only Persian asks for),
  each file raw and gzip-compressed as a web server would send it;
- from the start of navigation until the page answers a key (body[data-ready]
  is set once every handler is in place; a key typed into the first table
  cell then changes it), with the browser's cache off (a first visit) and on
  (a return visit), median of several runs.

    bench/web/load.py [SITE_DIR] [--runs N]
"""

import argparse
import gzip
import json
import os
import statistics
import sys
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_test import browser, serve  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

# Written down before any script of the page runs: the moment body[data-ready]
# appears, on the page's own clock (0 is the start of navigation).
READY_CLOCK = """
new MutationObserver((changes, observer) => {
  if (document.body && document.body.dataset.ready === 'true') {
    window.readyAt = performance.now();
    observer.disconnect();
  }
}).observe(document, {attributes: true, subtree: true, attributeFilter: ['data-ready']});
"""


def loaded_files(driver, origin):
    names = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            url = message["params"]["request"]["url"]
            if url.startswith(origin) and url not in names:
                names.append(url)
    return [urllib.parse.unquote(url[len(origin):]) for url in names]


def one_load(driver, url):
    """Milliseconds until ready, after a key typed into the first cell
    changed it."""
    driver.get(url)
    WebDriverWait(driver, 30).until(lambda d: d.execute_script("return window.readyAt !== undefined"))
    ready = driver.execute_script("return window.readyAt")
    cell = driver.find_element(By.CSS_SELECTOR, "#jobs tbody input")
    before = cell.get_attribute("value")
    cell.send_keys("7")
    if cell.get_attribute("value") == before:
        raise SystemExit("the first cell did not take the key typed")
    driver.execute_script("localStorage.clear()")
    return ready


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(root, "build-web", "site"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()

    server = serve(args.site)
    origin = f"http://127.0.0.1:{server.server_address[1]}/"
    driver = browser(1366, 900, log_requests=True)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": READY_CLOCK})
        driver.execute_cdp_cmd("Network.enable", {})
        driver.get(origin + "index.html")
        driver.execute_script("localStorage.clear()")
        driver.get_log("performance")
        one_load(driver, origin + "index.html")
        files = [name for name in loaded_files(driver, origin) if not name.startswith("fonts/")]

        print(f"{'file':<16}{'bytes':>10}{'gzip -9':>10}")
        raw_total = packed_total = 0
        for name in files:
            with open(os.path.join(args.site, name), "rb") as file:
                data = file.read()
            packed = len(gzip.compress(data, 9))
            raw_total += len(data)
            packed_total += packed
            print(f"{name:<16}{len(data):>10,}{packed:>10,}")
        print(f"{'total':<16}{raw_total:>10,}{packed_total:>10,}  (the font apart)")

        for cache, label in ((True, "cache off (first visit)"), (False, "cache on (return visit)")):
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": cache})
            one_load(driver, origin + "index.html")  # not counted: fills the cache for the return visits
            times = [one_load(driver, origin + "index.html") for _ in range(args.runs)]
            print(f"ready to answer a key, {label}: median {statistics.median(times):.0f} ms "
                  f"(min {min(times):.0f}, max {max(times):.0f}, {args.runs} runs)")
    finally:
        driver.quit()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
