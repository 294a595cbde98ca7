# SPDX-License-Identifier: GPL-3.0-or-later
"""A seeded random run against the real window: keys, clicks, wheel turns and
pastes drawn from a fixed alphabet of events a user makes, sent through the X
server for a bounded time. Any crash, or any sanitizer report on the
program's standard error, fails the run and prints the seed and the last
events; the same seed sends the same events again.

    python3 tests/desktop/monkey.py PROGRAM [--seconds 60] [--seed N]
                                    [--leave-out NAME ...] [--events N]
                                    [--record FILE]

Meant for the sanitizer build, where a use of freed memory is a report
rather than silent luck. --leave-out drops events by name (say, remove_key
and remove_click) to look past a fault already known. A run ends after
--seconds (0 for no time limit) or --events, whichever comes first; it
prints the command that sends the same events again: the same seed and
events left out, and the number of events it sent with no time limit, since
a slower or faster run would send another number in the same time.
--record writes every event sent, one a line."""

import argparse
import collections
import os
import random
import shlex
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, DesktopError  # noqa: E402

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")

# What a paste may bring: a table, one value, odd text.
CLIPBOARDS = (
    "1\t2\t3\n2\t4\t5\n3\t3\t7\n",
    "4,1,8\n5,2,9\n6,3,12\n",
    "7;2;30\n",
    "12",
    "۱۲\t۳\t۹",
    "j,tj,dj\n1,5,6\n2,2,3\n",
    "x,y\n\n",
    "\n\n\n",
    "1,2\n3\n",
)

# name: (weight, what it sends). Keys are xdotool key names.
KEYS = {
    "digit": (14, None),
    "tab": (8, ["Tab"]),
    "back_tab": (4, ["shift+Tab"]),
    "enter": (8, ["Return"]),
    "backspace": (3, ["BackSpace"]),
    "escape": (3, ["Escape"]),
    "space": (4, ["space"]),
    "arrows": (3, None),
    "page": (2, None),
    "remove_key": (5, ["ctrl+minus"]),
    "add_row": (4, ["ctrl+n"]),
    "undo": (4, ["ctrl+z"]),
    "clear_all": (3, ["ctrl+shift+Delete"]),
    "calculate": (3, ["ctrl+Return"]),
    "copy_table": (1, ["ctrl+shift+c"]),
    "paste": (3, None),
    "paste_rows": (2, None),
    "chart": (1, ["ctrl+g"]),
    "steps": (1, ["ctrl+t"]),
    "practice": (1, ["ctrl+shift+t"]),
    "help": (1, ["F1"]),
    "check": (1, ["ctrl+shift+k"]),
    "new_exercise": (1, ["ctrl+shift+n"]),
    "click": (8, None),
    "remove_click": (5, None),
    "right_click": (1, None),
    "wheel": (4, None),
    "back_to_window": (3, None),
}


def draw_events(seed, leave_out):
    """An endless stream of events for a seed: names with their arguments,
    positions as fractions of the main window."""
    rng = random.Random(seed)
    names = [name for name in KEYS if name not in leave_out]
    weights = [KEYS[name][0] for name in names]
    while True:
        name = rng.choices(names, weights)[0]
        if name == "digit":
            yield name, rng.choice("0123456789-")
        elif name == "arrows":
            yield name, rng.choice(["Up", "Down", "Left", "Right", "Home", "End"])
        elif name == "page":
            yield name, rng.choice(["Page_Up", "Page_Down"])
        elif name in ("paste", "paste_rows"):
            yield name, rng.randrange(len(CLIPBOARDS))
        elif name in ("click", "right_click"):
            yield name, (rng.random(), rng.random())
        elif name == "remove_click":
            # The Remove column is the table's right-hand part.
            yield name, (rng.uniform(0.55, 0.75), rng.uniform(0.25, 0.75))
        elif name == "wheel":
            yield name, (rng.random(), rng.uniform(0.2, 0.8), rng.choice([-3, -1, 1, 3]))
        else:
            yield name, None


class Monkey:
    def __init__(self, program):
        self.program = program
        x, y, width, height = program.window_geometry(program.window)
        self.frame = (x, y, width, height)

    def point(self, fx, fy):
        x, y, width, height = self.frame
        return int(x + 5 + fx * (width - 10)), int(y + 5 + fy * (height - 10))

    def send(self, name, argument):
        program = self.program
        if name == "digit":
            program.xdotool("type", "--delay", "0", argument)
        elif name in ("arrows", "page"):
            program.xdotool("key", argument)
        elif name in ("paste", "paste_rows"):
            program.set_clipboard(CLIPBOARDS[argument])
            program.xdotool("key", "ctrl+v" if name == "paste" else "ctrl+shift+v")
        elif name in ("click", "remove_click"):
            program.xdotool("mousemove", "--sync", *map(str, self.point(*argument)), "click", "1")
        elif name == "right_click":
            program.xdotool("mousemove", "--sync", *map(str, self.point(*argument)), "click", "3")
        elif name == "wheel":
            fx, fy, notches = argument
            program.xdotool("mousemove", "--sync", *map(str, self.point(fx, fy)), "click", "--repeat",
                            str(abs(notches)), "4" if notches < 0 else "5")
        elif name == "back_to_window":
            program.activate(program.window)
        else:
            program.xdotool("key", *KEYS[name][1])
        time.sleep(0.02)


def sanitizer_report(text):
    return next((mark for mark in SANITIZER_MARKS if mark in text), None)


def replay_command(program_path, seed, leave_out, events):
    """The command that sends the same events as a run that sent `events`."""
    argv = [sys.executable, os.path.abspath(__file__), program_path, "--seed", str(seed),
            "--events", str(events), "--seconds", "0"]
    for name in sorted(leave_out):
        argv += ["--leave-out", name]
    return shlex.join(argv)


def run(program_path, seconds, seed, leave_out, max_events, record=None):
    limits = ([f"{seconds:g} s"] if seconds > 0 else []) + ([f"{max_events} events"] if max_events else [])
    print(f"monkey: seed {seed}, {' or '.join(limits) or 'no limit'}"
          + (f", without {', '.join(sorted(leave_out))}" if leave_out else ""), flush=True)
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sanitizer", "lsan.supp")
    env = {"LSAN_OPTIONS": f"suppressions={os.path.abspath(suppressions)}"}
    recent = collections.deque(maxlen=25)
    with Desktop() as desktop:
        table = os.path.join(desktop.workdir, "six.csv")
        with open(table, "w") as out:
            out.write("1,2,3\n2,4,5\n3,3,7\n4,1,8\n5,2,9\n6,3,12\n")
        program = desktop.start(program_path, table, env=env)
        monkey = Monkey(program)
        started = time.monotonic()
        count = 0
        failure = None
        recorded = open(record, "w") if record else None
        for count, (name, argument) in enumerate(draw_events(seed, leave_out), start=1):
            if (seconds > 0 and time.monotonic() - started > seconds) or (max_events and count > max_events):
                count -= 1
                break
            event = f"{count}: {name} {argument if argument is not None else ''}".rstrip()
            recent.append(event)
            if recorded:
                recorded.write(event + "\n")
                recorded.flush()
            try:
                monkey.send(name, argument)
            except DesktopError as error:
                if program.alive():
                    print(f"monkey: event {count} not sent: {error}", flush=True)
            if not program.alive():
                time.sleep(0.5)
                failure = f"the program died (exit {program.process.returncode}) after event {count}"
                break
            mark = sanitizer_report(program.stderr())
            if mark:
                failure = f"a sanitizer report ({mark}) after event {count}"
                # The report is whole once the sanitizer has ended the program.
                try:
                    program.process.wait(20)
                except Exception:
                    pass
                break
        elapsed = time.monotonic() - started
        if failure is None:
            # Ctrl+C in its terminal closes the program in order, so that
            # LeakSanitizer looks at what is left.
            program.process.send_signal(signal.SIGINT)
            try:
                program.process.wait(30)
            except Exception:
                pass
            code = program.stop()
            mark = sanitizer_report(program.stderr())
            if mark or code not in (0, None):
                failure = f"closing the program gave {'a sanitizer report (' + mark + ')' if mark else 'exit ' + str(code)}"
        else:
            program.stop()
        report = program.stderr()
        if recorded:
            recorded.close()
    if failure:
        print(f"monkey: FAILED with seed {seed}: {failure}, {elapsed:.1f} s into the run")
        print("monkey: the last events:\n  " + "\n  ".join(recent))
        start = max(0, report.find("=" * 20))
        summary = [line for line in report.splitlines() if line.startswith("SUMMARY: ")]
        print("monkey: the program's standard error:\n" + report[start:start + 5000])
        if summary:
            print(summary[-1])
        print(f"monkey: replay with: {replay_command(program_path, seed, leave_out, count)}")
        return 1
    print(f"monkey: {count} events in {elapsed:.1f} s, no crash and no sanitizer report (seed {seed})")
    print(f"monkey: replay with: {replay_command(program_path, seed, leave_out, count)}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=60, help="0 for no time limit")
    parser.add_argument("--seed", type=int, default=None, help="a new seed each run if not given")
    parser.add_argument("--leave-out", action="append", default=[], choices=sorted(KEYS))
    parser.add_argument("--events", type=int, default=0, help="stop after this many events")
    parser.add_argument("--record", help="write every event sent to this file, one a line")
    args = parser.parse_args()
    if args.seconds <= 0 and args.events <= 0:
        parser.error("a run without a time limit needs --events")
    seed = args.seed
    if os.environ.get("HODGSON_MONKEY_SEED"):
        seed = int(os.environ["HODGSON_MONKEY_SEED"])
    if seed is None:
        seed = random.SystemRandom().randrange(1 << 31)
    return run(os.path.abspath(args.program), args.seconds, seed, set(args.leave_out), args.events, args.record)


if __name__ == "__main__":
    sys.exit(main())
