#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How quickly the web page shows a trace, in headless Chromium: for each
table, the time to fill the job table with it (a paste), the time from
Calculate to the first lines on screen (the click and the frame after it:
"first lines" up to a timer asked for after the click, which runs after
what the page put off until that frame was painted, Step by Step's first
task among it; "painted" up to a timer asked for before the click, which
runs first once the frame is painted), the longest task on the main thread from Calculate until two seconds later
(PerformanceObserver 'longtask', tasks over 50 ms), the time until the
chart and Step by Step are shown too (their sections no longer busy), and
the time for End in the trace to show the last lines. A measurement, not a
test.

With --chart, the chart instead: after Calculate, the chart is scrolled to
and timed until it is drawn (its section no longer busy), with the longest
main-thread task from the scroll until a second after: the longest of the
script tasks (`longtask`) and of the frames' rendering, style to paint
(`long-animation-frame`, from its renderStart to its end), which `longtask`
leaves out.

    trace_speed.py SITE_DIR [--runs N] [--chart]

Tables: 10,000 jobs with a few late (a trace of some ten thousand lines),
10,000 jobs with most late (a trace far longer than the page shows), and
the worst-case table of 500 jobs with the widest numbers (bench/worst_case.h:
63,253 lines), each in English and Persian.
"""

import argparse
import os
import random
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from page_test import browser, serve, wait_ready  # noqa: E402


def seeded_table(jobs, seed, due_date, shuffled):
    """Jobs 1 to `jobs` with processing times 1 to 20; `due_date(rng, total)`
    draws each due date from the processing time so far."""
    rng = random.Random(seed)
    total = 0
    rows = []
    for j in range(1, jobs + 1):
        tj = rng.randint(1, 20)
        total += tj
        rows.append(f"{j},{tj},{due_date(rng, total)}")
    if shuffled:
        rng.shuffle(rows)
    return "\n".join(rows) + "\n"


def loose_table(jobs):
    return seeded_table(jobs, 1, lambda rng, total: rng.randint(round(total * 0.97), round(total * 1.5) + 1), True)


def tight_table(jobs):
    return seeded_table(jobs, 2, lambda rng, total: rng.randint(1, max(1, round(total * 0.5))), False)


def worst_case_table(n):
    """bench/worst_case.h, Numbers::wide."""
    due_jobs = n // 2
    tj = (2**63 - 1) // due_jobs
    first_j = -(2**63)
    return "".join(f"{first_j + i},{tj},{due_jobs * tj}\n" for i in range(n))


# Runs `action` and answers its time up to the frame after it (the lines on
# screen), with the longest task seen from its start until `settle` ms after.
MEASURE = """
const [action, settle, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const tasks = [];
const observer = new PerformanceObserver(list => { for (const e of list.getEntries()) tasks.push(e.duration); });
observer.observe({type: 'longtask'});
const start = performance.now();
// The frame after the action, timed by a callback asked for before it, so
// that its timer runs right after that frame is painted, ahead of what the
// page itself puts off until then (the chart and Step by Step).
let painted = null;
requestAnimationFrame(() => setTimeout(() => { painted = performance.now() - start; }, 0));
new Function(action)();
const handled = performance.now() - start;
let views = null;
const watchViews = () => {
  // Step by Step; the chart waits until it is scrolled near.
  if (!document.getElementById('steps-section').hasAttribute('aria-busy')) views = performance.now() - start;
  else setTimeout(watchViews, 5);
};
requestAnimationFrame(() => setTimeout(() => {
  const shown = performance.now() - start;
  watchViews();
  setTimeout(() => {
    for (const e of observer.takeRecords()) tasks.push(e.duration);
    observer.disconnect();
    done({handled, shown, painted, views, longest: tasks.length ? Math.max(...tasks) : 0, tasks: tasks.length,
          elements: document.querySelectorAll('#trace p').length});
  }, settle);
}, 0));
"""

# Scrolls to the chart and answers the time until it is drawn, with the
# longest script task and the longest rendering of a frame until a second
# after it is.
CHART = """
const done = arguments[arguments.length - 1];
const tasks = [0];
const renders = [0];
const scripts = new PerformanceObserver(list => { for (const e of list.getEntries()) tasks.push(e.duration); });
scripts.observe({type: 'longtask'});
const frames = new PerformanceObserver(list => {
  for (const e of list.getEntries()) if (e.renderStart > 0) renders.push(e.startTime + e.duration - e.renderStart);
});
frames.observe({type: 'long-animation-frame'});
const start = performance.now();
document.getElementById('chart').scrollIntoView();
const look = () => {
  if (document.getElementById('chart-section').hasAttribute('aria-busy')) return setTimeout(look, 5);
  const drawn = performance.now() - start;
  setTimeout(() => {
    for (const e of scripts.takeRecords()) tasks.push(e.duration);
    for (const e of frames.takeRecords()) if (e.renderStart > 0) renders.push(e.startTime + e.duration - e.renderStart);
    scripts.disconnect();
    frames.disconnect();
    done({drawn, script: Math.max(...tasks), render: Math.max(...renders),
          elements: document.querySelectorAll('#chart svg *').length});
  }, 1000);
};
look();
"""

# Calculate, then waits for Step by Step (the chart waits to be scrolled to).
CALCULATE_AND_WAIT = """
const done = arguments[arguments.length - 1];
document.getElementById('calculate').click();
const look = () => document.getElementById('steps-section').hasAttribute('aria-busy') ? setTimeout(look, 20)
                                                                                       : setTimeout(done, 500);
setTimeout(look, 50);
"""

PASTE = """
const input = document.querySelector('#jobs input');
const data = new DataTransfer();
data.setData('text/plain', window.benchTable);
input.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
"""

CALCULATE = "document.getElementById('calculate').click();"

# End in the trace: the page's own keys where it has them, else the
# browser's scrolling of the box, as End would do.
END = """
const trace = document.getElementById('trace');
trace.focus();
const event = new KeyboardEvent('keydown', {key: 'End', bubbles: true, cancelable: true});
if (trace.dispatchEvent(event)) trace.scrollTop = trace.scrollHeight;
"""


def measure(driver, action, settle=2000):
    return driver.execute_async_script(MEASURE, action, settle)


def open_page(driver, url, language, table):
    driver.get(url)
    driver.execute_script("localStorage.clear()")
    driver.get(url)
    # On a loaded machine the module may still be on its way.
    wait_ready(driver)
    driver.execute_script(
        "localStorage.clear();"
        "const s = document.getElementById('language'); s.value = arguments[0];"
        "s.dispatchEvent(new Event('change'));", language)
    driver.execute_script("window.benchTable = arguments[0]", table)


def chart_figures(driver, url, tables, runs):
    for name, table in tables:
        for language in ("English", "Persian"):
            figures = {"drawn": [], "longest script task": [], "longest rendering": []}
            elements = 0
            for _ in range(runs):
                open_page(driver, url, language, table)
                measure(driver, PASTE, 200)
                driver.execute_async_script(CALCULATE_AND_WAIT)
                chart = driver.execute_async_script(CHART)
                figures["drawn"].append(chart["drawn"])
                figures["longest script task"].append(chart["script"])
                figures["longest rendering"].append(chart["render"])
                elements = chart["elements"]
            summary = ", ".join(f"{key} {statistics.median(values):.0f} ms (max {max(values):.0f})"
                                for key, values in figures.items())
            print(f"chart of {name}, {language}: {summary}; {elements} elements", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--tables", default="loose,tight,worst",
                        help="which tables, of loose, tight and worst (the page before the windowed trace "
                             "runs out of memory on the tight one)")
    parser.add_argument("--chart", action="store_true", help="time the chart instead of the trace")
    args = parser.parse_args()
    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    known = {"loose": ("10,000 jobs, few late", loose_table),
             "tight": ("10,000 jobs, most late", tight_table),
             "worst": ("worst case, 500 jobs", lambda: worst_case_table(500))}
    tables = []
    for key in args.tables.split(","):
        name, make = known[key]
        tables.append((name, make(10000) if key != "worst" else make()))
    driver = browser(1366, 900)
    driver.set_script_timeout(600)
    try:
        if args.chart:
            chart_figures(driver, url, tables, args.runs)
            return 0
        for name, table in tables:
            for language in ("English", "Persian"):
                figures = {"fill": [], "first lines": [], "painted": [], "longest task": [], "steps": [],
                           "end": [], "end task": []}
                elements = 0
                for _ in range(args.runs):
                    open_page(driver, url, language, table)
                    fill = measure(driver, PASTE, 200)
                    calculation = measure(driver, CALCULATE)
                    end = measure(driver, END, 500)
                    figures["fill"].append(fill["shown"])
                    figures["first lines"].append(calculation["shown"])
                    figures["painted"].append(calculation["painted"])
                    figures["longest task"].append(calculation["longest"])
                    # Shown with the first lines before they came after them.
                    figures["steps"].append(calculation["views"] if calculation["views"] is not None
                                                      else calculation["shown"])
                    figures["end"].append(end["shown"])
                    figures["end task"].append(end["longest"])
                    elements = calculation["elements"]
                summary = ", ".join(f"{key} {statistics.median(values):.0f} ms" for key, values in figures.items())
                print(f"{name}, {language}: {summary}; {elements} line elements", flush=True)
    finally:
        driver.quit()
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
