#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Practice on the built site grades a first try as hodgson-trace does.

For seeded tables of 1 to 30 jobs with distinct job numbers, the questions
come from `hodgson-trace --practice-questions`; a seeded list of answers
mixes right ones, wrong ones and ones that are no answer at all. Each is the
first try at its question on the page's Practice; the page's reply to it
(right, or the hint) and its final score are compared with
`hodgson-trace --grade-practice` for the same answers. After a first try
that is not right, the test moves on as a student would: the right answer
after a wrong one, and after an unreadable one (which counts no try on the
page, but is a mistake to the companion) a wrong one first, so that both
count the question as missed at the first try.

The first few tables are typed key by key into the answer field; the next
go through the page's own answer form by script, which is the same handler
without the keystrokes; the rest are put to the module the page loads,
in the page, as its answer form puts them (the reply and the summary are
the module's texts, which the form shows as they are).

    practice_grades_test.py SITE_DIR HODGSON_TRACE [TABLES] [--typed N] [--through-form N]
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from page_test import PASTE, browser, open_fresh, serve

UNREADABLE = ["abc", "?", "", "x y", "--"]

# The page's words for a first try that is right, written down from the
# Practice window.
RIGHT = {"English": "Right.", "Persian": "درست است."}
SCORE = {
    "English": "Done: {right} of {total} answers right at the first try.",
    "Persian": "پایان: {right} پاسخ از {total} پاسخ در بار نخست درست بود.",
}


def seeded_table(seed):
    rng = random.Random(seed)
    count = rng.randint(1, 30)
    numbers = rng.sample(range(1, 200), count)
    total = 0
    rows = []
    for number in numbers:
        tj = rng.randint(1, 20)
        total += tj
        rows.append([str(number), str(tj), str(rng.randint(1, max(1, round(total * rng.uniform(0.5, 1.2)))))])
    return rows


def table_text(rows):
    return "".join(f"{j},{tj},{dj}\n" for j, tj, dj in rows)


def job_list(numbers):
    return ", ".join(numbers) if numbers else "none"


def wrong_answer(question, jobs, rng):
    """A readable answer that is not the right one, or None when the
    question has no such answer (a single job's order)."""
    kind, right = question["kind"], question["answer"]
    if kind == "finish":
        return str(int(right) + rng.randint(1, 5))
    if kind == "on_time":
        return "late" if right == "on time" else "on time"
    if kind == "goes":
        others = [j for j in jobs if j != right]
        return rng.choice(others) if others else None
    listed = [] if right == "none" else right.split(", ")
    if kind == "order":
        if len(listed) < 2:
            return None
        changed = listed[:]
        i = rng.randrange(len(changed) - 1)
        changed[i], changed[i + 1] = changed[i + 1], changed[i]
        return job_list(changed)
    # Which jobs are on time / late: a different set of the table's jobs.
    if listed:
        return job_list(listed[:-1])
    return rng.choice(jobs)


def answer_plan(questions, jobs, rng):
    """For each question: the first try and what follows it on the page."""
    plan = []
    for question in questions:
        wrong = wrong_answer(question, jobs, rng)
        pick = rng.random()
        if pick < 0.5 or wrong is None:
            plan.append({"first": question["answer"], "then": []})
        elif pick < 0.8:
            plan.append({"first": wrong, "then": [question["answer"]]})
        else:
            plan.append({"first": rng.choice(UNREADABLE), "then": [wrong, question["answer"]]})
    return plan


def companion(trace, table, language, *options):
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as handle:
        handle.write(table)
        path = handle.name
    try:
        run = subprocess.run([trace, path, "--language", language, "--format", "json", *options],
                             capture_output=True, text=True)
    finally:
        os.unlink(path)
    if run.returncode not in (0, 3):
        raise RuntimeError(run.stderr)
    return json.loads(run.stdout)


def companion_grades(trace, table, language, answers):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as handle:
        handle.write("".join(answer + "\n" for answer in answers))
        path = handle.name
    try:
        return companion(trace, table, language, "--grade-practice", path)
    finally:
        os.unlink(path)


# Every answer of the plan through the page's answer form; the reply to each
# question's first try, and the summary at the end.
SUBMIT_ALL = """
const plan = arguments[0];
const field = document.getElementById('practice-answer');
const form = document.getElementById('practice-form');
const replies = [];
for (const step of plan) {
  field.value = step.first;
  form.requestSubmit();
  replies.push(document.getElementById('practice-reply').textContent);
  for (const next of step.then) {
    field.value = next;
    form.requestSubmit();
  }
}
return {replies, summary: document.getElementById('practice-summary').textContent,
        finished: !document.getElementById('practice-summary').hidden};
"""


# The same answers put straight to a module of the page's own (hodgson.js,
# loaded by the page), without the page around it.
MODULE_RUN = """
const [rows, language, plan, done] = arguments;
const run = (hodgson) => {
  const ask = (name, ...args) => JSON.parse(hodgson[name](...args));
  const started = ask('practiceStart', rows, language, []);
  if (!started.ok) return {replies: [], summary: started.failure || started.message || '', finished: false};
  const replies = [];
  for (const step of plan) {
    replies.push(ask('practiceAnswer', step.first, language, 0).reply);
    for (const next of step.then) ask('practiceAnswer', next, language, 0);
  }
  const state = ask('practiceState', language, 0);
  return {replies, summary: state.summary, finished: state.finished};
};
window.gradingModule = window.gradingModule || createHodgson();
window.gradingModule.then((hodgson) => done(run(hodgson)), (error) => done({error: String(error)}));
"""


def typed_run(driver, plan):
    field = driver.find_element(By.ID, "practice-answer")
    reply = driver.find_element(By.ID, "practice-reply")
    replies = []
    for step in plan:
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(step["first"] + Keys.ENTER)
        replies.append(reply.get_attribute("textContent"))
        for answer in step["then"]:
            field.send_keys(Keys.CONTROL, "a")
            field.send_keys(answer + Keys.ENTER)
    summary = driver.find_element(By.ID, "practice-summary")
    return {"replies": replies, "summary": summary.get_attribute("textContent"),
            "finished": summary.is_displayed()}


def compare(seed, language, questions, graded, page):
    problems = []
    mistakes = {m["index"] - 1: m for m in graded["mistakes"]}
    for i, reply in enumerate(page["replies"]):
        page_right = reply == RIGHT[language]
        if page_right != (i not in mistakes):
            problems.append(f"question {i + 1}: page says {reply!r}, companion "
                            f"{'right' if i not in mistakes else mistakes[i]}")
        elif not page_right and mistakes[i]["hint"] not in reply:
            problems.append(f"question {i + 1}: page's hint {reply!r} lacks {mistakes[i]['hint']!r}")
    if len(page["replies"]) != len(questions):
        problems.append(f"{len(page['replies'])} replies for {len(questions)} questions")
    score = SCORE[language].format(right=graded["score"], total=graded["questions"])
    if not page["finished"] or page["summary"].split("\n")[0] != score:
        problems.append(f"summary {page['summary'].splitlines()[:1]}, companion's score {score!r}")
    for problem in problems:
        print(f"seed {seed} ({language}): {problem}", file=sys.stderr)
    return not problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("trace")
    parser.add_argument("tables", nargs="?", type=int, default=200)
    parser.add_argument("--typed", type=int, default=3, help="tables typed key by key")
    parser.add_argument("--through-form", type=int, default=20,
                        help="tables answered through the page's form (the typed ones among them)")
    args = parser.parse_args()

    began = time.monotonic()
    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    driver = browser(1366, 900)
    failures = 0
    kinds = {"right": 0, "wrong": 0, "unreadable": 0}
    questions_asked = 0
    try:
        open_fresh(driver, url)
        for seed in range(1, args.tables + 1):
            language = "Persian" if seed % 3 == 0 else "English"
            rows = seeded_table(seed)
            table = table_text(rows)
            questions = companion(args.trace, table, language, "--practice-questions")["questions"]
            rng = random.Random(seed * 7919)
            plan = answer_plan(questions, [row[0] for row in rows], rng)
            for step, question in zip(plan, questions):
                kinds["right" if step["first"] == question["answer"] else
                      "wrong" if step["then"] == [question["answer"]] else "unreadable"] += 1
            questions_asked += len(questions)
            graded = companion_grades(args.trace, table, language, [step["first"] for step in plan])

            if seed <= args.through_form:
                Select(driver.find_element(By.ID, "language")).select_by_value(language)
                driver.find_element(By.ID, "clear-all").click()
                driver.execute_script(PASTE, table)
                driver.find_element(By.ID, "practice-start").click()
                page = typed_run(driver, plan) if seed <= args.typed else driver.execute_script(SUBMIT_ALL, plan)
            else:
                page = driver.execute_async_script(MODULE_RUN, rows, language, plan)
            if not compare(seed, language, questions, graded, page):
                failures += 1
    finally:
        driver.quit()
        server.shutdown()

    print(f"{args.tables} tables ({min(args.typed, args.tables)} typed, "
          f"{min(args.through_form, args.tables)} through the form), {questions_asked} questions "
          f"(first tries: {kinds['right']} right, {kinds['wrong']} wrong, {kinds['unreadable']} unreadable), "
          f"{failures} tables differ; {time.monotonic() - began:.1f} s")
    return 0 if failures == 0 and questions_asked > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
