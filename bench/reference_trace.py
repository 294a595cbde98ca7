#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The trace of Hodgson's algorithm for a job table, written plainly in Python.

A yardstick for hodgson-trace: it reads the same table text (one job per line,
job number, processing time and due date separated by commas, tabs or
semicolons; blank lines and a header line skipped; CSV quoting), checks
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


def is_blank(line):
    """Nothing but white space; a tab separates fields, so it is no blank."""
    if line.endswith("\r"):
        line = line[:-1]
    return all(ch in WHITE_SPACE and ch != "\t" for ch in line)


def split_records(text):
    """(line number, fields) for every record of the text that does not start
    on a blank line: fields end at a comma, tab or semicolon, a record at a
    line end; a field that starts with a double quote runs to the next lone
    double quote ("" is one quote), line breaks included; a CR before a line
    end is dropped."""
    records = []
    i, line, n = 0, 1, len(text)
    while i < n:
        end = text.find("\n", i)
        end = n if end < 0 else end
        if is_blank(text[i:end]):
            i, line = end + 1, line + 1
            continue
        start_line, fields, field = line, [], ""
        while True:
            if i < n and text[i] == '"':
                i += 1
                while i < n:
                    if text[i] == '"':
                        if i + 1 < n and text[i + 1] == '"':
                            field += '"'
                            i += 2
                            continue
                        i += 1
                        break
                    if text[i] == "\n":
                        line += 1
                    field += text[i]
                    i += 1
            ended_row = True
            while i < n:
                ch = text[i]
                i += 1
                if ch in ",\t;":
                    ended_row = False
                    break
                if ch == "\n":
                    line += 1
                    break
                if ch == "\r" and (i == n or text[i] == "\n"):
                    continue
                field += ch
            fields.append(field)
            field = ""
            if ended_row:
                break
        records.append((start_line, fields))
    return records


def read_rows(data):
    """(line number, fields) for every row of the table text; a first row
    whose fields hold no digit is a header and left out. Exits with a message
    for a line that is not UTF-8."""
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    for number, raw in enumerate(data.split(b"\n"), start=1):
        try:
            raw.decode("utf-8")
        except UnicodeDecodeError:
            print(f"hodgson-trace: line {number} is not valid UTF-8", file=sys.stderr)
            sys.exit(1)
    rows = split_records(data.decode("utf-8"))
    if rows and not any(ch.isdecimal() for field in rows[0][1] for ch in field):
        rows = rows[1:]
    return rows


def read_jobs(rows):
    """The jobs of the rows, in table order. Raises Warning_ at the first bad row."""
    jobs = []
    for number, fields in rows:
        try:
            jobs.append(read_job(fields))
        except Warning_ as warning:
            raise Warning_(f"hodgson-trace: line {number}: {warning}") from None
    return jobs


def read_job(fields):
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
    return (j, tj, dj)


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
