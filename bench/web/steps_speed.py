#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long the page takes to show a step of Step by Step on the worst-case
table of bench/worst_case.h (2,000 jobs, 1,003,003 steps, the widest
numbers): headless Chromium runs the page's own steps.js with a module of
its own, handed the table as Calculate hands it (the trace, a million lines,
is not shown), and times with performance.now() a step forward and back by
key, timeline jumps and To End, each from the call to the libraries to the
picture laid out by the browser (the SVG in the page and its layout forced;
"libraries" is the part spent in the module and parsing its answer), and to
the next frame (which includes the wait for it: frames come every 16.7 ms).

    steps_speed.py SITE_DIR [JOBS] [MOVES]
"""

import sys

sys.path.insert(0, __file__.rsplit("/bench/", 1)[0] + "/tests/web")

from page_test import browser, open_fresh, serve  # noqa: E402


def worst_case_rows(n):
    """bench/worst_case.h, Numbers::wide: job numbers from the least 64-bit
    value up, every processing time T = INT64_MAX // (n / 2), every due date
    (n / 2) * T."""
    due_jobs = n // 2
    tj = (2**63 - 1) // due_jobs
    return [[str(-(2**63) + i), str(tj), str(due_jobs * tj)] for i in range(n)]


MEASURE = """
const [rows, moves, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
(async () => {
  const module = await window.createHodgson();
  let asking = 0;
  const context = {
    ask: (name, ...args) => {
      const begun = performance.now();
      const answer = JSON.parse(module[name](...args));
      asking += performance.now() - begun;
      return answer;
    },
    language: () => "English",
    announce: (text) => { document.getElementById("announcer").textContent = text; },
  };
  const view = window.hodgsonPage.steps(context);
  view.applyTexts(JSON.parse(module.texts("English")));
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  let start = performance.now();
  view.show(rows);
  document.querySelector("#steps-picture svg").getBoundingClientRect();
  const opened = performance.now() - start;
  await frame();
  const timeline = document.getElementById("steps-timeline");
  const steps = Number(timeline.max);
  const key = (id, name) => () => document.getElementById(id).dispatchEvent(
    new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));
  const jump = (value) => () => { timeline.value = String(value); timeline.dispatchEvent(new Event("input")); };
  let seed = 42;
  const random = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
  const kinds = {
    forward: key("steps-forward", "ArrowRight"),
    back: key("steps-back", "ArrowLeft"),
    timeline: null,
    end: key("steps-timeline", "End"),
    next_drop: key("steps-timeline", "PageDown"),
  };
  const times = {};
  for (const kind of Object.keys(kinds)) times[kind] = { libraries: [], laid_out: [], frame: [] };
  // From the middle, where a pass places a thousand jobs.
  jump(Math.floor(steps / 2))();
  await frame();
  for (let i = 0; i < moves; ++i) {
    for (const [kind, move] of Object.entries(kinds)) {
      const act = move || jump(1 + Math.floor(random() * steps));
      asking = 0;
      start = performance.now();
      act();
      document.querySelector("#steps-picture svg").getBoundingClientRect();
      times[kind].laid_out.push(performance.now() - start);
      times[kind].libraries.push(asking);
      await frame();
      times[kind].frame.push(performance.now() - start);
      if (kind === "end") jump(1 + Math.floor(random() * steps))();
    }
  }
  done({ opened, steps, times, svg_bytes: document.getElementById("steps-picture").innerHTML.length });
})().catch((error) => done({ error: String(error) }));
"""


def summary(values):
    ordered = sorted(values)
    return (f"min {ordered[0]:6.2f} ms, median {ordered[len(ordered) // 2]:6.2f} ms, "
            f"90% {ordered[int(len(ordered) * 0.9)]:6.2f} ms, max {ordered[-1]:6.2f} ms")


def main():
    site = sys.argv[1]
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    moves = int(sys.argv[3]) if len(sys.argv) > 3 else 100
    server = serve(site)
    driver = browser(1366, 900)
    try:
        driver.set_script_timeout(600)
        open_fresh(driver, f"http://127.0.0.1:{server.server_address[1]}/index.html")
        result = driver.execute_async_script(MEASURE, worst_case_rows(jobs), moves)
    finally:
        driver.quit()
        server.shutdown()
    if "error" in result:
        print(result["error"])
        return 1
    print(f"{jobs} jobs, {result['steps']} steps; picture {result['svg_bytes']} bytes of SVG")
    print(f"opened (steps worked out, first step shown): {result['opened']:.1f} ms")
    for kind, times in result["times"].items():
        print(f"{kind:10} libraries: {summary(times['libraries'])}")
        print(f"{'':10} laid out:  {summary(times['laid_out'])}")
        print(f"{'':10} next frame: {summary(times['frame'])}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
