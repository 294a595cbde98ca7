#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's chart in headless Chromium against the companion's: for seeded
tables pasted into the job table, the chart shown after Calculate (English)
and after switching the page to Persian is the document
`hodgson-trace --save-chart` saves for the same table in that language,
element by element: the same elements in the same order, the same texts and
attributes, every coordinate within 0.01. The chart is named and described
for a screen reader by the companion's title and summary line, and a table
Calculate refuses takes the chart away. Tables of thousands of jobs, whose
charts the page puts in a part at a time, are compared the same way, once
whole and once with the language changed while the parts were still
coming in.

    chart_test.py SITE_DIR HODGSON_TRACE [TABLES]
"""

import argparse
import os
import random
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.by import By

from page_test import PASTE, VIEWS_SHOWN_PROMISE, browser, open_fresh, serve

SVG = "{http://www.w3.org/2000/svg}"
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")
# What the page adds to the document's root for a screen reader.
PAGE_ATTRIBUTES = {"role", "aria-label", "aria-describedby", "focusable"}


def seeded_table(seed):
    """Up to 30 jobs, repeated job numbers and tight due dates now and then,
    so that labels collide, marks crowd and many jobs are late."""
    rng = random.Random(seed)
    jobs = rng.randint(1, 30)
    tight = rng.random() < 0.5
    total = 0
    lines = []
    for j in range(1, jobs + 1):
        tj = rng.randint(1, 25 if rng.random() < 0.8 else 400)
        total += tj
        number = j if rng.random() < 0.9 else rng.randint(1, jobs)
        due = rng.randint(1, max(1, round(total * (0.6 if tight else 1.2))))
        lines.append(f"{number},{tj},{due}")
    rng.shuffle(lines)
    return "\n".join(lines) + "\n"


def long_table(seed, jobs):
    """Thousands of jobs, every third due early: a chart that comes in many
    parts, with late bars and crowded due marks in both lanes."""
    rng = random.Random(seed)
    total = 0
    lines = []
    for j in range(1, jobs + 1):
        tj = rng.randint(1, 20)
        total += tj
        due = rng.randint(1, max(1, total // 4)) if j % 3 == 0 else rng.randint(total, total * 2)
        lines.append(f"{j},{tj},{due}")
    rng.shuffle(lines)
    return "\n".join(lines) + "\n"


def companion_chart(trace, table, language):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "chart.svg")
        subprocess.run([trace, "--language", language, "--save-chart", path], input=table, text=True, check=True)
        with open(path, encoding="utf-8") as saved:
            return saved.read()


def values_differ(expected, actual):
    """Whether two attribute values differ beyond a hundredth in any number
    they hold, or in anything else."""
    if NUMBER.sub("#", expected) != NUMBER.sub("#", actual):
        return True
    pairs = zip(NUMBER.findall(expected), NUMBER.findall(actual))
    return any(abs(float(a) - float(b)) > 0.01 for a, b in pairs)


def differences(expected_svg, page_svg):
    """The first few ways the page's document differs from the companion's."""
    expected = list(ElementTree.fromstring(expected_svg.encode("utf-8")).iter())
    actual = list(ElementTree.fromstring(page_svg.encode("utf-8")).iter())
    found = []
    if len(expected) != len(actual):
        found.append(f"{len(actual)} elements, not {len(expected)}")
    for index, (want, got) in enumerate(zip(expected, actual)):
        where = f"element {index} <{want.tag.replace(SVG, '')}>"
        if want.tag != got.tag:
            found.append(f"{where}: is <{got.tag}>")
            break
        if (want.text or "").strip() != (got.text or "").strip():
            found.append(f"{where}: text {got.text!r}, not {want.text!r}")
        got_names = set(got.attrib) - (PAGE_ATTRIBUTES if index == 0 else set())
        if set(want.attrib) != got_names:
            found.append(f"{where}: attributes {sorted(got_names)}, not {sorted(want.attrib)}")
        for name, value in want.attrib.items():
            if name in got.attrib and values_differ(value, got.attrib[name]):
                found.append(f"{where}: {name}={got.attrib[name]!r}, not {value!r}")
        if len(found) > 5:
            break
    return found


# The table pasted and calculated in English, then the page switched to
# Persian; the chart shown in each, and how a screen reader names and
# describes it.
# The start of an asynchronous script: the table of its first argument
# pasted into the page in English and calculated.
CALCULATED_IN_ENGLISH = VIEWS_SHOWN_PROMISE + """
const done = arguments[arguments.length - 1];
(async () => {
const byId = (id) => document.getElementById(id);
const language = byId('language');
language.value = 'English';
language.dispatchEvent(new Event('change', {bubbles: true}));
byId('clear-all').click();
const data = new DataTransfer();
data.setData('text/plain', arguments[0]);
document.querySelector('#jobs input').dispatchEvent(
  new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
byId('calculate').click();
"""

CALCULATE_IN_BOTH = CALCULATED_IN_ENGLISH + """
const shown = {};
for (const name of ['English', 'Persian']) {
  if (name === 'Persian') {
    language.value = 'Persian';
    language.dispatchEvent(new Event('change', {bubbles: true}));
  }
  await viewsShown();
  const svg = document.querySelector('#chart svg');
  const description = svg && document.getElementById(svg.getAttribute('aria-describedby'));
  shown[name] = [svg ? new XMLSerializer().serializeToString(svg) : null,
                 svg ? [svg.getAttribute('role'), svg.getAttribute('aria-label'), description.textContent,
                        byId('chart-heading').textContent] : null];
}
done(shown);
})();
"""


# A long table calculated in English and the chart scrolled to; once some
# of its bars are in and more are to come, the page is switched to Persian.
# The chart shown then, and how many bars the English one had when the
# language changed and how many it would have had.
SWITCH_WHILE_DRAWING = CALCULATED_IN_ENGLISH + """
const bars = () => document.querySelectorAll('#chart rect.bar').length;
await new Promise((resolve) => {
  const look = () => {
    byId('chart').scrollIntoView();
    if (bars() > 0) return resolve();
    setTimeout(look, 1);
  };
  look();
});
const barsThen = bars();
language.value = 'Persian';
language.dispatchEvent(new Event('change', {bubbles: true}));
await viewsShown();
const svg = document.querySelector('#chart svg');
done([barsThen, svg ? new XMLSerializer().serializeToString(svg) : null]);
})();
"""


def page_chart(driver):
    return driver.execute_script(
        "const svg = document.querySelector('#chart svg');"
        "return svg ? new XMLSerializer().serializeToString(svg) : null;")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("tables", nargs="?", type=int, default=200)
    args = parser.parse_args()

    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    failures = 0
    compared = 0

    def fail(message):
        nonlocal failures
        failures += 1
        print(message, file=sys.stderr)

    driver = browser(1366, 900)
    # A table of thousands of jobs takes the page some seconds to paste and calculate.
    driver.set_script_timeout(300)
    try:
        open_fresh(driver, url)
        for seed in range(1, args.tables + 1):
            table = seeded_table(seed)
            # One call a table, through the page's own controls: English by
            # Calculate, then Persian by the change of language alone.
            shown_in = driver.execute_async_script(CALCULATE_IN_BOTH, table)
            for language in ("English", "Persian"):
                expected = companion_chart(args.trace, table, language)
                shown, named = shown_in[language]
                compared += 1
                if shown is None:
                    fail(f"seed {seed}, {language}: no chart")
                    continue
                for difference in differences(expected, shown):
                    fail(f"seed {seed}, {language}: {difference}")
                root = ElementTree.fromstring(expected.encode("utf-8"))
                title = root.find(f"{SVG}title").text
                summary = next(e.text for e in root.iter(f"{SVG}text") if e.get("class") == "summary")
                if named != ["img", title, summary, title]:
                    fail(f"seed {seed}, {language}: named and described as {named}, not {title!r}, {summary!r}")

        # Charts of thousands of jobs, put in the page a part at a time.
        for seed, jobs in ((1, 1500), (2, 4000)):
            table = long_table(seed, jobs)
            shown_in = driver.execute_async_script(CALCULATE_IN_BOTH, table)
            for language in ("English", "Persian"):
                compared += 1
                shown = shown_in[language][0]
                if shown is None:
                    fail(f"{jobs} jobs, {language}: no chart")
                    continue
                for difference in differences(companion_chart(args.trace, table, language), shown):
                    fail(f"{jobs} jobs, {language}: {difference}")
        table = long_table(3, 4000)
        bars_then, shown = driver.execute_async_script(SWITCH_WHILE_DRAWING, table)
        compared += 1
        if not 0 < bars_then < 2 * 4000:
            fail(f"the language changed with {bars_then} of the chart's {2 * 4000} bars in, not while they came in")
        if shown is None:
            fail("no chart after the language changed while the chart was coming in")
        else:
            for difference in differences(companion_chart(args.trace, table, "Persian"), shown):
                fail(f"language changed while the chart came in: {difference}")

        # A table Calculate refuses leaves no chart of the table before.
        driver.find_element(By.ID, "clear-all").click()
        driver.execute_script(PASTE, "1,2,x\n")
        driver.find_element(By.ID, "calculate").click()
        if driver.find_element(By.ID, "chart-section").is_displayed() or page_chart(driver) is not None:
            fail("the chart stays after a refused table")
    finally:
        driver.quit()
        server.shutdown()

    print(f"{compared} charts compared, {failures} failures")
    return 0 if failures == 0 and compared > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
