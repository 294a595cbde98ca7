#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""axe-core on every view of the built site (views.py) in English and in
Persian, in headless Chromium served from 127.0.0.1: any violation of impact
"serious" or "critical" fails; every violation found, the minor ones too, is
printed.

    accessibility_test.py SITE_DIR AXE_JS
"""

import argparse
import sys

from page_test import browser, serve
from views import LANGUAGES, VIEWS, open_view

FAILING_IMPACTS = {"serious", "critical"}


def violations(driver, axe_source):
    driver.execute_script(axe_source)
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']})"
        "  .then(result => done(result.violations.map(v => ({id: v.id, impact: v.impact, help: v.help,"
        "      targets: v.nodes.map(n => n.target.join(' ')), summary: v.nodes.map(n => n.failureSummary)}))))"
        "  .catch(error => done([{id: 'axe-failed', impact: 'critical', help: String(error),"
        "      targets: [], summary: []}]));")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("axe")
    args = parser.parse_args()
    with open(args.axe, encoding="utf-8") as file:
        axe_source = file.read()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failing = []
    checked = 0
    driver = browser(1366, 900)
    driver.set_script_timeout(60)
    try:
        for language in LANGUAGES:
            for name, bring in VIEWS:
                open_view(driver, url, language, bring)
                found = violations(driver, axe_source)
                checked += 1
                for violation in found:
                    line = (f"{language}, {name}: {violation['impact']} {violation['id']}: {violation['help']}"
                            f" at {', '.join(violation['targets'])}")
                    print(line)
                    for summary in violation["summary"]:
                        print("    " + summary.replace("\n", "\n    "))
                    if violation["impact"] in FAILING_IMPACTS:
                        failing.append(line)
    finally:
        driver.quit()
        server.shutdown()

    for line in failing:
        print(f"FAIL: {line}", file=sys.stderr)
    print(f"{checked} views checked in {len(LANGUAGES)} languages, {len(failing)} serious or critical violations")
    return 0 if not failing and checked == len(VIEWS) * len(LANGUAGES) else 1


if __name__ == "__main__":
    sys.exit(main())
