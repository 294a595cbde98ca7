#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The trace of Hodgson's algorithm for a job table, written plainly in Python.

A yardstick for hodgson-trace: it reads the same table text (one job per line,
job number, processing time and due date separated by commas or tabs), checks
it the same way, sorts the jobs by due date (ties keep table order), runs the
passes and prints the same English lines. Its output is meant to be byte for
byte the same as `hodgson-trace FILE`, including the warnings on standard
error and the exit status.

    python3 bench/reference_trace.py [FILE]     (standard input without FILE)
"""

import sys

INITIAL_SEQUENCE = "Initial Sequence (EDD): {seq}"
PROCESSING = "Processing: Job {j} with tj={tj} and due date {dj}, cumulative time = {time}"
DELAY = "Delay: Job {j} with tj={tj} removed because Cj={time} > dj={dj}."
FINAL_SEQUENCE = "Final Sequence: {seq}"
DELAYED_JOBS = "Delayed Jobs: {seq}"
WARNING_EMPTY = "Please enter all values correctly."
WARNING_INVALID = "Please enter valid numeric values."
NO_DATA = "No data entered."

INT64_MIN = -(2**63)
INT64_MAX = 2**63 - 1

# The characters with the Unicode White_Space property, which may surround a
# number. (Python's own idea of white space also takes U+001C..U+001F.)
WHITE_SPACE = (
    "\t\n\v\f\r \x85\xa0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006"
    "\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000"
)


class Warning_(Exception):
    pass


def parse_whole_number(text):
    """A whole number: white space around it, an optional sign, then decimal
    digits of any script, with single underscores between digits."""
    body = text.strip(WHITE_SPACE)
    digits = body[1:] if body[:1] in ("+", "-") else body
    if digits == "":
        return None
    for ch in digits:
        if not (ch.isdecimal() or ch == "_"):
            return None
    try:
        value = int(body)
    except ValueError:  # a misplaced underscore
        return None
    if value < INT64_MIN or value > INT64_MAX:
        return None
    return value


def read_rows(data):
    """The rows of the table text, each a list of its fields. Exits with a
    message for a line that is not UTF-8; the lines before it are not checked."""
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    lines = data.split(b"\n")
    if lines[-1] == b"":  # a final line end makes no extra row
        lines.pop()
    rows = []
    for number, raw in enumerate(lines, start=1):
        if raw.endswith(b"\r"):
            raw = raw[:-1]
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError:
            print(f"hodgson-trace: line {number} is not valid UTF-8", file=sys.stderr)
            sys.exit(1)
        rows.append(line.replace("\t", ",").split(","))
    return rows


def read_jobs(rows):
    """The jobs of the rows, in table order. Raises Warning_ at the first bad row."""
    jobs = []
    for fields in rows:
        if len(fields) > 3:
            raise Warning_(WARNING_INVALID)
        while len(fields) < 3:
            fields.append("")
        if fields[0] == "" or fields[1] == "" or fields[2] == "":
            raise Warning_(WARNING_EMPTY)
        j = parse_whole_number(fields[0])
        tj = parse_whole_number(fields[1])
        dj = parse_whole_number(fields[2])
        if j is None or tj is None or dj is None:
            raise Warning_(WARNING_INVALID)
        if tj <= 0 or dj <= 0:
            raise Warning_(WARNING_INVALID)
        jobs.append((j, tj, dj))
    return jobs


def format_sequence(numbers):
    return "[" + ", ".join(str(n) for n in numbers) + "]"


def trace(jobs):
    jobs = sorted(jobs, key=lambda job: job[2])  # stable: equal due dates keep table order
    print(INITIAL_SEQUENCE.format(seq=format_sequence(job[0] for job in jobs)))

    remaining = list(jobs)
    delayed = []
    found_late = True
    while found_late:
        found_late = False
        schedule = []
        current_time = 0
        for job in remaining:
            j, tj, dj = job
            schedule.append(job)
            current_time += tj
            print(PROCESSING.format(j=j, tj=tj, dj=dj, time=current_time))
            if current_time > dj:
                longest = schedule[0]
                for placed in schedule:
                    if placed[1] > longest[1]:
                        longest = placed
                remaining.remove(longest)
                delayed.append(longest)
                print(DELAY.format(j=longest[0], tj=longest[1], dj=longest[2], time=current_time))
                found_late = True
                break

    print(FINAL_SEQUENCE.format(seq=format_sequence(job[0] for job in remaining)))
    print(DELAYED_JOBS.format(seq=format_sequence(job[0] for job in delayed)))


def main(argv):
    if len(argv) > 2:
        print("usage: reference_trace.py [FILE]", file=sys.stderr)
        return 2
    sys.set_int_max_str_digits(0)  # numbers may carry any number of leading zeros
    if len(argv) == 2 and argv[1] != "-":
        try:
            with open(argv[1], "rb") as f:
                data = f.read()
        except OSError as error:
            print(f"hodgson-trace: cannot open '{argv[1]}': {error.strerror}", file=sys.stderr)
            return 1
    else:
        data = sys.stdin.buffer.read()
    try:
        jobs = read_jobs(read_rows(data))
    except Warning_ as warning:
        print(warning, file=sys.stderr)
        return 1
    if not jobs:
        print(NO_DATA)
    else:
        trace(jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
