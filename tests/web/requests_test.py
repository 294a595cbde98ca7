#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site asks nothing of any other address: served from 127.0.0.1,
every view (views.py) in English and in Persian is reached while Chromium
logs each request, and each one is for the page's own origin. Opened from
disk (file://), the page works as served: Calculate shows the trace
hodgson-trace prints for the same table, and nothing outside the site's
folder is asked for.

    requests_test.py SITE_DIR HODGSON_TRACE
"""

import argparse
import json
import os
import sys

from selenium.webdriver.common.by import By

from page_test import PASTE, browser, companion_lines, open_fresh, page_lines, serve
from views import LANGUAGES, TABLE, VIEWS, open_view


def requested(driver):
    """Every address asked for since the last call: pages, scripts, styles,
    fonts, fetches, sockets."""
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        params = message.get("params", {})
        if message["method"] == "Network.requestWillBeSent":
            urls.append(params["request"]["url"])
        elif message["method"] == "Network.webSocketCreated":
            urls.append(params["url"])
    return urls


def own(url, prefix):
    # An inline icon (data:) is no request to anyone.
    return url.startswith(prefix) or url.startswith("data:")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    args = parser.parse_args()
    site = os.path.realpath(args.site)

    server = serve(site)
    origin = f"http://127.0.0.1:{server.server_address[1]}/"
    failures = []
    seen = set()
    views = 0
    driver = browser(1366, 900, log_requests=True)
    try:
        for language in LANGUAGES:
            for name, bring in VIEWS:
                requested(driver)
                open_view(driver, origin + "index.html", language, bring)
                urls = requested(driver)
                seen.update(urls)
                views += 1
                foreign = [url for url in urls if not own(url, origin)]
                if foreign:
                    failures.append(f"{language}, {name}: requests to other addresses: {foreign}")
        # The log is read at all: the page's own files are in it.
        for file in ("index.html", "hodgson.js", "page.js", "style.css", "fonts/Vazir.ttf"):
            if origin + file not in seen:
                failures.append(f"no request for {file} was logged")

        folder = f"file://{site}/"
        requested(driver)
        open_fresh(driver, folder + "index.html")
        driver.find_element(By.ID, "clear-all").click()
        driver.execute_script(PASTE, TABLE)
        driver.find_element(By.ID, "calculate").click()
        expected = companion_lines(args.trace, TABLE, "English")
        if page_lines(driver) != expected:
            failures.append(f"from disk, the trace is {page_lines(driver)}, not {expected}")
        outside = [url for url in requested(driver) if not own(url, folder)]
        if outside:
            failures.append(f"from disk, requests outside the site: {outside}")
    finally:
        driver.quit()
        server.shutdown()

    for failure in failures:
        print(failure, file=sys.stderr)
    print(f"{views} views and the page from disk checked, {len(seen)} addresses asked for, "
          f"{len(failures)} failures")
    return 0 if not failures and views == len(VIEWS) * len(LANGUAGES) else 1


if __name__ == "__main__":
    sys.exit(main())
