#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built site in headless Chromium after Calculate on the sample table,
in English and in Persian, on a wide screen and on a phone's, saved as
web-LANGUAGE.png and web-LANGUAGE-360.png.

    web_screenshots.py SITE_DIR OUT_DIR
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_test import browser, serve  # noqa: E402
from views import LANGUAGES, calculated, open_view  # noqa: E402

SIZES = ((1366, 900, ""), (360, 1000, "-360"))


def main():
    site, out = sys.argv[1], sys.argv[2]
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    try:
        for width, height, suffix in SIZES:
            driver = browser(width, height)
            # Chromium keeps its window wider than a phone's screen; the
            # page is laid out as on one.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 600})
            try:
                for language in LANGUAGES:
                    open_view(driver, url, language, calculated)
                    # The focus ring of the button clicked last is no part of the
                    # picture, and the page is shown from its top (waiting for the
                    # chart, drawn as it comes near the screen, scrolled to it).
                    driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0); document.fonts.ready")
                    path = os.path.join(out, f"web-{language.lower()}{suffix}.png")
                    driver.save_screenshot(path)
                    print(path)
            finally:
                driver.quit()
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
