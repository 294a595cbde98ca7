#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table drawing written out a second time, from the description in
hodgson/exercises/exercise.h and README.md, in plain Python with its
unbounded integers. The fixed tables in generator_test.cpp were computed with
it; run it with the parameters of a test to see them again:

    tests/exercises/reference_generator.py JOBS MIN MAX TF RDD SEED NUMBER [LATE] [distinct]
"""
import sys

MASK = (1 << 64) - 1
GAMMA = 0x9E3779B97F4A7C15


def mix(z):
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
    return z ^ (z >> 31)


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + GAMMA) & MASK
        return mix(self.state)


def below(rng, bound):
    threshold = (1 << 64) % bound
    while True:
        value = rng.next()
        if value >= threshold:
            return value % bound


def between(rng, low, high):
    return low + below(rng, high - low + 1)


def window(total, tf, rdd):
    # round(P * x) with x = (200 - 2 TF -+ RDD) / 200, halves upwards.
    def end(factor):
        return max(1, (total * factor + 100) // 200)
    return end(200 - 2 * tf - rdd), end(200 - 2 * tf + rdd)


def hodgson_drops(jobs):
    remaining = sorted(jobs, key=lambda job: job[2])  # stable: ties keep table order
    dropped = 0
    while True:
        time = 0
        longest = None
        late = False
        for pos, job in enumerate(remaining):
            time += job[1]
            if longest is None or job[1] > remaining[longest][1]:
                longest = pos
            if time > job[2]:
                del remaining[longest]
                dropped += 1
                late = True
                break
        if not late:
            return dropped


def generate(jobs, low, high, tf, rdd, seed, number, late=None, distinct=False, max_draws=10000):
    rng = SplitMix64(mix((seed + number * GAMMA) & MASK))
    for _ in range(max_draws):
        times = [between(rng, low, high) for _ in range(jobs)]
        lo, hi = window(sum(times), tf, rdd)
        if distinct and hi - lo + 1 < jobs:
            continue
        taken = set()
        table = []
        for j, tj in enumerate(times, start=1):
            dj = between(rng, lo, hi)
            if distinct:
                while dj in taken:
                    dj = between(rng, lo, hi)
                taken.add(dj)
            table.append((j, tj, dj))
        if late is None or hodgson_drops(table) == late:
            return table
    return None


if __name__ == "__main__":
    args = sys.argv[1:]
    distinct = "distinct" in args
    args = [a for a in args if a != "distinct"]
    numbers = [int(a) for a in args]
    late = numbers[7] if len(numbers) > 7 else None
    table = generate(*numbers[:7], late=late, distinct=distinct)
    if table is None:
        print("no table")
    else:
        for row in table:
            print("{%d, %d, %d}," % row)
