#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that bench/reference_trace.py prints byte for byte what hodgson-trace
# prints (standard output, standard error and exit status) for the worked
# examples, a few faulty tables and the worst-case tables.
#
#   bench/compare_traces.sh [BUILD_DIR]      (default: build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
trace=$build/src/cli/hodgson-trace
bench=$build/bench/hodgson-bench
for program in "$trace" "$bench"; do
  [ -x "$program" ] || { echo "missing $program: build it first (see bench/README.md)" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

same=0
different=0
compare() {  # NAME FILE
  local name=$1 file=$2 trace_status=0 reference_status=0
  "$trace" "$file" >"$work/trace.out" 2>"$work/trace.err" || trace_status=$?
  python3 bench/reference_trace.py "$file" >"$work/reference.out" 2>"$work/reference.err" || reference_status=$?
  if cmp -s "$work/trace.out" "$work/reference.out" && cmp -s "$work/trace.err" "$work/reference.err" &&
     [ "$trace_status" -eq "$reference_status" ]; then
    same=$((same + 1))
    printf 'same       %-28s %9d lines, exit %d\n' "$name" "$(wc -l <"$work/trace.out")" "$trace_status"
  else
    different=$((different + 1))
    printf 'DIFFERENT  %-28s exit %d vs %d\n' "$name" "$trace_status" "$reference_status"
    diff "$work/trace.out" "$work/reference.out" | head -5 || true
    diff "$work/trace.err" "$work/reference.err" | head -5 || true
  fi
}

table() {  # NAME TEXT (TEXT is a printf format: \n, \t, \xHH)
  printf "$2" >"$work/$1.csv"
  compare "$1" "$work/$1.csv"
}

# Worked examples.
table basic '1,2,3\n2,4,5\n3,3,7\n4,1,8\n'
table removes-earlier-job '1,4,6\n2,3,7\n3,2,8\n4,5,9\n5,1,10\n'
table single-late-job '7,5,4\n'
table equal-processing-times '1,3,5\n2,3,5\n'
table due-dates-out-of-order '5,2,9\n6,1,3\n'
table equal-due-dates '9,1,5\n2,1,4\n4,1,5\n'
table on-time-at-due-date '1,5,5\n'
table identical-rows '1,5,3\n1,5,3\n'
table identical-first-and-third '1,5,10\n2,3,10\n1,5,10\n'

# Table text and validation.
table bom-tabs-crlf '\xef\xbb\xbf1\t2\t3\r\n2, 4 ,5\r\n'
table wide-and-persian-digits '\xd9\xa1,\xd9\xa2,\xd9\xa3\n-9223372036854775808,1_000,0009223372036854775807\n'
table empty-file ''
table empty-line '1,2,3\n\n2,3,4\n'
table blank-lines-and-header '\n j \t tj \t dj\r\n\r\n1\t2\t3\r\n \n2\t3\t1\r\n'
table semicolons-and-quotes '1;"2";3\n"2";"4";5\n"x""";1;1\n'
table quoted-line-break '"1\n";2;3\n4;5;\n'
table header-only 'j,tj,dj\n'
table missing-field '1,2\n'
table too-many-fields '1,2,3,4\n'
table not-a-number '1,x,3\n'
table zero-processing-time '1,0,3\n'
table negative-due-date '1,2,-3\n'
table beyond-64-bits '1,2,9223372036854775808\n'
table double-underscore '1,1__0,3\n'
table not-utf8 '1,2,3\n\xff,1,1\n'
table no-break-spaces '\xc2\xa01\xe3\x80\x80,2,3\n'
table information-separator '1,\x1c2,3\n'
table sign-only '1,+,3\n'

# Worst-case tables.
for n in 1000 2000; do
  "$bench" --worst-case-table "$n" >"$work/worst-$n.csv"
  compare "worst-case-$n" "$work/worst-$n.csv"
  "$bench" --worst-case-table "$n" --small-numbers >"$work/worst-small-$n.csv"
  compare "worst-case-$n-small-numbers" "$work/worst-small-$n.csv"
done

echo "$same same, $different different"
[ "$different" -eq 0 ]
