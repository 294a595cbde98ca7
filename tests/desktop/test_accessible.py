# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a screen reader meets it: the real program on a desktop
with a window manager and the accessibility bus, driven by keys through the
X server and read back over AT-SPI (python3-pyatspi), in English and in
Persian (picked in the language menu, as a user does).

    python3 tests/desktop/test_accessible.py PROGRAM

It reads what Orca reads: the results area's text in reading order, the
language menu's name and value, the Step by Step window as a frame with
every control reached by Tab and named, the step's text and the timeline's
value, the verdict of Check an Answer, and a whole practice session answered
from the Practice picture's text alone."""

import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accessible  # noqa: E402
import pyatspi  # noqa: E402
from desktop import Desktop  # noqa: E402
from test_window import SANITIZER_MARKS, SIX_JOBS  # noqa: E402

PROGRAM = None
DESKTOP = None

WORDS = {
    "English": {
        "results": "Results",
        "first_line": "Initial Sequence (EDD): [1, 2, 3, 4, 5, 6]",
        "steps": "Step by Step",
        "picture": "The current step",
        "forward": "Right",
        "controls": ["To Start", "Back", "Play", "Forward", "To End", "Timeline", "Save Step as Picture\u2026",
                     "Save Steps as PDF\u2026"],
        "speed": "Speed",
        "step_4": "Delay: Job 2 with tj=4 removed because Cj=6 > dj=5.\n"
                  "Pass 1 of 2, step 4 of 11; placed 2, dropped 1; job 2 late: 6 > 5; longest job 2 goes",
        "check": "Check an Answer",
        "answer": "1 3 4 5 6",
        "verdict": "Right: ",
        "practice": "Practice",
        "practice_picture": "The calculation so far",
        "done": "{} of 16 questions done",
        "again": "Again",
        "start_over": "Start Over",
        "score": "Done: 16 of 16 answers right at the first try.",
    },
    "Persian": {
        "results": "نتایج",
        "first_line": "ترتیب اولیه (EDD): [1, 2, 3, 4, 5, 6]",
        "steps": "گام به گام",
        "picture": "گام کنونی",
        "forward": "Left",
        "controls": ["به ابتدا", "گام قبل", "پخش", "گام بعد", "به انتها", "خط زمان گام\u200cها",
                     "ذخیره این گام به\u200cصورت تصویر…", "ذخیره گام\u200cها به\u200cصورت PDF…"],
        "speed": "سرعت",
        "step_4": "تأخیر: کار 2 با tj=4 حذف شد زیرا Cj=6 > dj=5.\n"
                  "دور 1 از 2، گام 4 از 11؛ جای\u200cگرفته 2، حذف\u200cشده 1؛ کار 2 با تأخیر: 6 > 5؛ "
                  "طولانی\u200cترین کار، کار 2، حذف می\u200cشود",
        "check": "بررسی یک پاسخ",
        "answer": "1 3 4 5 6",
        "verdict": "درست است",
        "practice": "تمرین گام به گام",
        "practice_picture": "محاسبه تا اینجا",
        "done": "{} از 16 پرسش انجام شده",
        "again": "دوباره",
        "start_over": "شروع دوباره",
        "score": "پایان: 16 پاسخ از 16 پاسخ در بار نخست درست بود.",
    },
}

# How a student who hears the Practice window reads its questions and its
# picture: the words of each language, written down here.
QUESTIONS = {
    "English": [
        ("order", r"^Put the jobs in due-date order"),
        ("finish", r"^Job (-?\d+) starts at (\d+)\. When does it finish\?"),
        ("on_time", r"^Is job (-?\d+) on time\?"),
        ("goes", r"^Job (-?\d+) finishes late\. Which job goes\?"),
        ("final", r"^Which jobs are on time, in order\?"),
        ("late", r"^Which jobs are late\?"),
    ],
    "Persian": [
        ("order", r"^کارها را به ترتیب موعد تحویل بنویسید"),
        ("finish", r"^کار (-?\d+) در زمان (\d+) شروع می\u200cشود\. چه زمانی تمام می\u200cشود؟"),
        ("on_time", r"^آیا کار (-?\d+) به\u200cموقع است؟"),
        ("goes", r"^کار (-?\d+) با تأخیر تمام می\u200cشود\. کدام کار حذف می\u200cشود؟"),
        ("final", r"^کدام کارها به\u200cموقع\u200cاند، به ترتیب اجرا؟"),
        ("late", r"^کدام کارها با تأخیرند؟"),
    ],
}
JOB_LINES = {
    "English": (r"^(?:Row (\d+): job|Job) (-?\d+):?,? processing time (\d+), due date (\d+)(.*)$",
                ", placed", r"finishes at (\d+)"),
    "Persian": (r"^(?:سطر (\d+): کار|کار) (-?\d+):?،? زمان پردازش (\d+)، موعد تحویل (\d+)(.*)$",
                "، جای گرفته", r"در (\d+) تمام"),
}


def answer_from_reading(reading, language, memory):
    """The answer to the question at the top of the picture's text, worked
    out from that text alone (and what the student noted earlier: the
    due-date order and the jobs that went)."""
    lines = reading.split("\n")
    kind, match = None, None
    for name, pattern in QUESTIONS[language]:
        match = re.match(pattern, lines[0])
        if match:
            kind = name
            break
    if kind is None:
        raise AssertionError(f"no question read in {lines[0]!r}")
    job_pattern, placed_mark, finish_pattern = JOB_LINES[language]
    jobs = []  # (row, job, tj, dj, rest) in the order read
    for line in lines[1:]:
        found = re.match(job_pattern, line)
        if found:
            row = int(found.group(1)) if found.group(1) else len(jobs) + 1
            jobs.append((row, int(found.group(2)), int(found.group(3)), int(found.group(4)), found.group(5)))
    by_number = {job[1]: job for job in jobs}
    if kind == "order":
        order = [job[1] for job in sorted(jobs, key=lambda job: (job[3], job[0]))]
        memory["order"] = order
        return " ".join(map(str, order))
    if kind == "finish":
        number, start = int(match.group(1)), int(match.group(2))
        return str(start + by_number[number][2])
    if kind == "on_time":
        number = int(match.group(1))
        finish = int(re.search(finish_pattern, by_number[number][4]).group(1))
        return "o" if finish <= by_number[number][3] else "l"
    if kind == "goes":
        placed = [job for job in jobs if job[4].startswith(placed_mark)]
        longest = max(job[2] for job in placed)
        goes = next(job[1] for job in placed if job[2] == longest)
        memory["dropped"].append(goes)
        return str(goes)
    if kind == "final":
        return " ".join(str(job) for job in memory["order"] if job not in memory["dropped"]) or "none"
    return " ".join(map(str, memory["dropped"])) or "none"


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop().__enter__()


def tearDownModule():
    DESKTOP.__exit__(None, None, None)


def presentation_forms(text):
    return [c for c in text if "\ufb50" <= c <= "\ufdff" or "\ufe70" <= c <= "\ufeff"]


def labelled_by(widget):
    names = []
    for relation in widget.accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


class ScreenReader(unittest.TestCase):
    def setUp(self):
        folder = os.path.join(DESKTOP.workdir, f"table-{time.monotonic_ns()}")
        os.makedirs(folder)
        path = os.path.join(folder, "six.csv")
        with open(path, "w") as table:
            table.write(SIX_JOBS)
        self.program = DESKTOP.start(PROGRAM, path)
        self.app = accessible.application(self.program.process.pid)

    def tearDown(self):
        alive = self.program.alive()
        code = self.program.stop()
        report = self.program.stderr()
        self.assertTrue(alive, f"the program died (exit {code}):\n{report[-4000:]}")
        for mark in SANITIZER_MARKS:
            self.assertNotIn(mark, report, report[-4000:])

    def soon(self, read, timeout=10):
        """What read() gives once it gives something true, or its last value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = read()
            except (LookupError, Exception):  # a widget not there yet, or gone from the bus
                value = None
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.2)

    def frame(self, title):
        def found():
            for window in self.app:
                if window is not None and window.name == title:
                    return accessible.Widget(window)
            return None
        frame = self.soon(found)
        self.assertIsNotNone(frame, f"no window named {title!r}")
        return frame

    def focused_in(self, root):
        for widget in accessible.widgets(root.accessible):
            try:
                if widget.focused():
                    return widget
            except Exception:
                continue
        return None

    def open_window(self, keys, title):
        """The window the keys open from the main window, active, and its
        frame as a screen reader meets it."""
        program = self.program
        program.activate(program.window)
        program.key(keys)
        window = program.wait_for_window(title)
        program.activate(window)
        frame = self.frame(title)
        self.assertIn(frame.role, ("frame", "dialog"))
        return window, frame

    def language_menu(self):
        for widget in accessible.widgets(self.app):
            try:
                if widget.role == "combo box" and widget.showing():
                    return widget
            except Exception:
                continue
        raise LookupError("no language menu")

    def pick(self, language):
        menu = self.language_menu()
        if menu.name == language:
            return
        self.program.click(*menu.centre())
        self.program.key("Down" if language == "Persian" else "Up")
        self.program.key("Return")
        self.assertEqual(self.soon(lambda: self.language_menu().name == language and language), language)
        self.program.activate(self.program.window)

    def test_english_and_persian(self):
        program = self.program
        for language in ("English", "Persian"):
            with self.subTest(language=language):
                self.pick(language)
                # A trace stays in the language it was calculated in.
                program.key("ctrl+Return")
                self.check_main_window(language)
                self.check_steps(language)
                self.check_answer(language)
                self.check_practice(language)

    def check_main_window(self, language):
        words = WORDS[language]
        # The results area: the trace in reading order, Persian letters as
        # letters, not the shapes drawn.
        results = self.soon(lambda: accessible.find(self.app, words["results"]))
        self.assertIsNotNone(results)
        text = self.soon(lambda: words["first_line"] in results.text() and results.text())
        self.assertTrue(text, results.text()[:200])
        self.assertTrue(text.startswith(words["first_line"]), text[:200])
        self.assertEqual(presentation_forms(text), [])
        # The language menu: its value is its name on Linux, its label (the
        # same "Language:" in both languages) a relation.
        menu = self.language_menu()
        self.assertEqual(menu.name, language)
        self.assertTrue([label for label in labelled_by(menu) if label.startswith("Language")], labelled_by(menu))

    def check_steps(self, language):
        words = WORDS[language]
        program = self.program
        _, frame = self.open_window("ctrl+t", words["steps"])
        # The picture has the cursor first: a label named by its step,
        # described as the current step.
        picture = self.soon(lambda: self.focused_in(frame))
        self.assertIsNotNone(picture)
        self.assertEqual(picture.role, "label")
        self.assertEqual(picture.accessible.description, words["picture"])
        program.key("Home")
        program.key(words["forward"], words["forward"], words["forward"])
        # The step's text and the timeline's value: step 4 of 11.
        self.assertEqual(self.soon(lambda: picture.text().startswith(words["step_4"]) and words["step_4"]),
                         words["step_4"], picture.text())
        self.assertEqual(picture.name, words["step_4"].replace("\n", " "))
        timeline = accessible.find(frame.accessible, words["controls"][5])
        self.assertEqual(timeline.role, "slider")
        self.assertEqual(int(timeline.accessible.queryValue().currentValue), 4)

        # Tab reaches every control, each named.
        reached = []
        for _ in range(20):
            program.key("Tab")
            focused = self.soon(lambda: self.focused_in(frame))
            self.assertIsNotNone(focused)
            if focused.role == "label" and focused.accessible.description == words["picture"]:
                break
            reached.append((focused.name, focused.role, labelled_by(focused)))
        names = [name for name, _, _ in reached]
        for control in words["controls"]:
            self.assertIn(control, names)
        for name, role, labels in reached:
            self.assertTrue(name, reached)
            if role == "combo box":
                self.assertIn(words["speed"], labels)
        self.assertIn("combo box", [role for _, role, _ in reached])
        program.key("Escape")

    def check_answer(self, language):
        words = WORDS[language]
        program = self.program
        _, frame = self.open_window("ctrl+shift+k", words["check"])
        program.key("ctrl+a")
        program.type(words["answer"])
        program.key("Return")

        def verdict():
            for widget in accessible.widgets(frame.accessible):
                if widget.role == "label" and widget.name.startswith(words["verdict"]):
                    return widget
            return None
        found = self.soon(verdict)
        self.assertIsNotNone(found, "no verdict read")
        self.assertEqual(found.text(), found.name)
        self.assertNotEqual(found.name, words["check"])
        # Tab: the field, Check, the verdict, and no stop without a name.
        for _ in range(3):
            program.key("Tab")
            focused = self.soon(lambda: self.focused_in(frame))
            self.assertIsNotNone(focused)
            self.assertTrue(focused.name, focused.role)
        program.key("Escape")

    def check_practice(self, language):
        """A whole practice session answered from what the accessibility tree
        gives: the picture's text and the progress, nothing seen."""
        words = WORDS[language]
        program = self.program
        window, frame = self.open_window("ctrl+shift+t", words["practice"])

        def picture():
            for widget in accessible.widgets(frame.accessible):
                if widget.accessible.description == words["practice_picture"] and widget.showing():
                    return widget
            return None

        def progress(done):
            for widget in accessible.widgets(frame.accessible):
                if widget.role == "progress bar" and widget.name == words["done"].format(done):
                    return widget
            return None

        read = self.soon(picture)
        self.assertIsNotNone(read, "the picture is not read")
        if self.soon(lambda: progress(16), timeout=2):
            # The session of the language before, finished, is brought
            # forward on the same table: Again starts over once asked.
            again = accessible.find(frame.accessible, words["again"], "push button")
            program.click(*again.centre())
            start_over = accessible.find(self.app, words["start_over"], "push button")
            program.click(*start_over.centre())
            program.activate(window)
        memory = {"order": [], "dropped": []}
        for done in range(16):
            self.assertIsNotNone(self.soon(lambda: progress(done)), f"not at question {done + 1}")
            reading = read.text()
            # Named by its question, with what the question needs.
            self.assertTrue(read.name.startswith(reading.split("\n")[0]), (read.name, reading))
            program.type(answer_from_reading(reading, language, memory))
            program.key("Return")
        self.assertIsNotNone(self.soon(lambda: progress(16)), "the session did not end")
        self.assertTrue(self.soon(lambda: read.name.startswith(words["score"])), read.name)
        program.key("Escape")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
