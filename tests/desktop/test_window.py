# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a person uses it: the real program on a desktop with a
window manager, driven by keys and clicks through the X server.

    python3 tests/desktop/test_window.py PROGRAM

Each test starts the program afresh and fails if it dies, or if its standard
error holds a sanitizer report, whatever the test itself checked."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import accessible  # noqa: E402
from desktop import Desktop  # noqa: E402

PROGRAM = None
DESKTOP = None

SIX_JOBS = "1,2,3\n2,4,5\n3,3,7\n4,1,8\n5,2,9\n6,3,12\n"
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: ")


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop().__enter__()


def tearDownModule():
    DESKTOP.__exit__(None, None, None)


class WindowTest(unittest.TestCase):
    def start(self, *args):
        self.program = DESKTOP.start(PROGRAM, *args)
        self.app = accessible.application(self.program.process.pid)
        # Tall enough for eight rows, so that every row of a test has fields.
        self.program.xdotool("windowsize", "--sync", self.program.window, "760", "900")
        self.assert_soon(lambda: self.program.window_geometry(self.program.window)[2:], (760, 900))
        # Keys go to the table once it shows: row 1's field is on the bus.
        accessible.find(self.app, "Row 1, job number (j)", timeout=30)
        return self.program

    def tearDown(self):
        program = getattr(self, "program", None)
        if program is None:
            return
        alive = program.alive()
        code = program.stop()
        report = program.stderr()
        self.assertTrue(alive, f"the program died (exit {code}):\n{report[-4000:]}")
        for mark in SANITIZER_MARKS:
            self.assertNotIn(mark, report, report[-4000:])

    def table_file(self, text=SIX_JOBS, name="six.csv"):
        path = os.path.join(tempfile.mkdtemp(dir=DESKTOP.workdir), name)
        with open(path, "w") as table:
            table.write(text)
        return path

    def field(self, row, column):
        names = {"j": "Row {}, job number (j)", "tj": "Row {}, processing time (tj)", "dj": "Row {}, due date (dj)"}
        return accessible.find(self.app, names[column].format(row)).text()

    def rows(self, count):
        return [tuple(self.field(row, column) for column in ("j", "tj", "dj")) for row in range(1, count + 1)]

    def assert_soon(self, read, expected, timeout=10):
        """The program takes the events in its own time: what it shows is read
        until it is as expected, or the time is up."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = read()
            except LookupError as missing:
                value = missing
            if value == expected or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertEqual(value, expected)

    def has_row(self, row):
        try:
            accessible.find(self.app, f"Row {row}, job number (j)", timeout=0)
            return True
        except LookupError:
            return False

    def assert_no_row(self, row):
        self.assert_soon(lambda: self.has_row(row), False)

    def focused(self, name):
        return accessible.find(self.app, name).focused()

    def save_through_dialog(self, keys, path):
        """A save command's dialog: the file name typed, then the box that
        confirms the save, closed."""
        window = self.program.window
        self.program.key(keys)
        dialog = self.wait_for_new_window(window)
        self.program.key("ctrl+a")
        self.program.type(path)
        self.program.key("Return")
        self.wait_for_file(path)
        box = self.wait_for_new_window(window, exclude=dialog)
        self.program.activate(box)
        self.program.key("Return")
        self.program.activate(window)

    def wait_for_new_window(self, main, exclude=None, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            active = self.program.active_window()
            if active and active not in (main, exclude) and active in self.program.windows():
                return active
            time.sleep(0.1)
        self.fail("no new window came up")

    def wait_for_file(self, path, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not os.path.exists(path):
            time.sleep(0.1)
        self.assertTrue(os.path.exists(path), f"{path} was not written")


class RemoveRows(WindowTest):
    def test_removing_rows_by_key_keeps_the_others(self):
        program = self.start(self.table_file())
        # The cursor starts in row 1's job number.
        program.key("ctrl+minus")
        program.key("ctrl+minus")
        self.assert_soon(lambda: self.rows(4), [("3", "3", "7"), ("4", "1", "8"), ("5", "2", "9"), ("6", "3", "12")])
        # A middle row: Enter walks to row 2, then Ctrl+- takes it.
        program.key("Return", "Return", "Return")
        program.key("ctrl+minus")
        self.assert_soon(lambda: self.rows(3), [("3", "3", "7"), ("5", "2", "9"), ("6", "3", "12")])
        # The last row, and the cursor stays in the table.
        program.key("Return", "Return", "Return")
        program.key("ctrl+minus")
        self.assert_soon(lambda: self.rows(2), [("3", "3", "7"), ("5", "2", "9")])
        self.assert_no_row(3)
        # The cursor came to rest in the new last row's job number, its
        # text selected as after Tab.
        program.type("7")
        self.assert_soon(lambda: self.field(2, "j"), "7")

    def test_removing_rows_with_the_remove_buttons(self):
        program = self.start(self.table_file())
        for button, expected in (("Remove row 1", ["2", "3", "4", "5", "6"]),
                                 ("Remove row 3", ["2", "3", "5", "6"]),
                                 ("Remove row 4", ["2", "3", "5"])):
            program.click(*accessible.find(self.app, button).centre())
            self.assert_soon(lambda: [self.field(row, "j") for row in range(1, len(expected) + 1)], expected)
        self.assert_no_row(4)

    def test_remove_pressed_with_space_after_tab(self):
        program = self.start(self.table_file())
        # From row 1's job number: tj, dj, Remove of row 1, then row 2's
        # fields and its Remove.
        program.key(*["Tab"] * 7)
        self.assert_soon(lambda: self.focused("Remove row 2"), True)
        program.key("space")
        self.assert_soon(lambda: [self.field(row, "j") for row in range(1, 6)], ["1", "3", "4", "5", "6"])
        program.key("space")
        self.assert_soon(lambda: [self.field(row, "j") for row in range(1, 5)], ["1", "4", "5", "6"])
        self.assertTrue(self.focused("Remove row 2"))
        self.assert_no_row(5)


class TableCommands(WindowTest):
    def test_type_add_undo_clear_and_calculate(self):
        program = self.start()
        for value in "1 2 3 2 4 5 3 3 7 4 1 8 5 2 9 6 3 12".split():
            program.type(value)
            program.key("Return")
        # Enter after the last field opened row 7; Ctrl+N adds row 8.
        program.key("ctrl+n")
        self.assert_soon(lambda: self.field(8, "j"), "")
        program.key("ctrl+minus")
        self.assert_no_row(8)
        program.key("ctrl+z")
        self.assert_soon(lambda: self.field(8, "j"), "")
        program.key("ctrl+shift+Delete")
        self.assert_no_row(1)
        program.key("ctrl+z")
        self.assert_soon(lambda: self.rows(2), [("1", "2", "3"), ("2", "4", "5")])
        program.key("ctrl+Return")
        self.assert_soon(lambda: "1, 3, 4, 5, 6" in accessible.find(self.app, "Results").text(), True)

    def test_save_and_read_back_a_table_and_a_result(self):
        program = self.start(self.table_file())
        folder = tempfile.mkdtemp(dir=DESKTOP.workdir)
        table_path = os.path.join(folder, "saved.csv")
        self.save_through_dialog("ctrl+s", table_path)
        with open(table_path) as saved:
            self.assertEqual(saved.read(), "j,tj,dj\n" + SIX_JOBS)
        program.key("ctrl+Return")
        result_path = os.path.join(folder, "result.txt")
        self.save_through_dialog("ctrl+shift+s", result_path)
        with open(result_path, encoding="utf-8") as saved:
            result = saved.read()
        self.assertIn("1, 3, 4, 5, 6", result)
        # The saved table opens back into the same rows.
        program.key("ctrl+shift+Delete")
        program.key("ctrl+o")
        dialog = self.wait_for_new_window(program.window)
        program.type(table_path)
        program.key("Return")
        self.assert_soon(lambda: dialog in program.windows(), False, timeout=30)
        program.activate(program.window)
        self.assert_soon(lambda: self.rows(6), [tuple(line.split(",")) for line in SIX_JOBS.split()])


class OtherWindows(WindowTest):
    def test_chart_steps_and_check_windows_open_and_close(self):
        program = self.start(self.table_file())
        program.key("ctrl+Return")
        for keys, title in (("ctrl+g", "Schedule Chart"), ("ctrl+t", "Step by Step"),
                            ("ctrl+shift+k", "Check an Answer")):
            program.activate(program.window)
            program.key(keys)
            window = program.wait_for_window(title)
            program.activate(window)
            program.key("Escape")
            deadline = time.monotonic() + 10
            while window in program.windows() and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertNotIn(window, program.windows(), f"{title} did not close on Escape")


class Practice(WindowTest):
    # The six-job table's questions and their answers, worked out by hand:
    # pass 1 drops job 2 (2 to 6, due 5), pass 2 keeps job 1 and places the rest.
    RUN = (("Put the jobs in due-date order (equal due dates keep the table's order)", "1 2 3 4 5 6"),
           ("Job 1 starts at 0. When does it finish?", "2"), ("Is job 1 on time?", "o"),
           ("Job 2 starts at 2. When does it finish?", "6"), ("Is job 2 on time?", "l"),
           ("Job 2 finishes late. Which job goes?", "2"),
           ("Job 3 starts at 2. When does it finish?", "5"), ("Is job 3 on time?", "o"),
           ("Job 4 starts at 5. When does it finish?", "6"), ("Is job 4 on time?", "o"),
           ("Job 5 starts at 6. When does it finish?", "8"), ("Is job 5 on time?", "o"),
           ("Job 6 starts at 8. When does it finish?", "11"), ("Is job 6 on time?", "o"),
           ("Which jobs are on time, in order?", "1, 3, 4, 5, 6"), ("Which jobs are late?", "2"))

    def shown_text_starting(self, start):
        for widget in accessible.widgets(self.app):
            try:
                if widget.name.startswith(start) and widget.showing():
                    return widget.name
            except Exception:
                continue
        return None

    def test_a_practice_run_by_keyboard_alone(self):
        program = self.start(self.table_file())
        program.key("ctrl+shift+t")
        window = program.wait_for_window("Practice")
        self.assert_soon(program.active_window, window)
        # A wrong answer first: the hint, and the same question again.
        question, answer = self.RUN[0]
        accessible.find(self.app, question)
        program.type("6 5 4 3 2 1")
        program.key("Return")
        self.assert_soon(lambda: self.shown_text_starting("Not right. ") is not None, True)
        program.key("ctrl+a")
        for question, answer in self.RUN:
            accessible.find(self.app, question)
            program.type(answer)
            program.key("Return")
        self.assert_soon(lambda: self.shown_text_starting("Done: ") is not None, True)
        score, mistakes, taken = self.shown_text_starting("Done: ").split("\n")
        self.assertEqual(score, "Done: 15 of 16 answers right at the first try.")
        # The wrong first try at the order is a mistake of its kind.
        self.assertEqual(mistakes, "Mistakes: order 1, completion time 0, on time / late 0, job that goes 0, "
                                   "final answer 0.")
        self.assertRegex(taken, r"^Time taken: [0-9]+ min [0-9]+ s\.$")
        # The results area stayed empty: practice gives nothing away there.
        self.assertEqual(accessible.find(self.app, "Results").text(), "")
        program.key("Escape")
        deadline = time.monotonic() + 10
        while window in program.windows() and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertNotIn(window, program.windows(), "Practice did not close on Escape")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
