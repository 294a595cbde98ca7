// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's trace is the companion's: for seeded random tables in
// both languages, the lines the page is given by the WebAssembly module
// (hodgson.js, loaded here in Node), whole and read a few lines at a time as
// the page reads them, equal what hodgson-trace prints for the same table
// text; for faulty tables, the fault and its line equal the companion's
// message on standard error. Long tables (a thousand jobs and more) are read
// in windows at places all over their trace.
//
//   node trace_matches_companion.js SITE/hodgson.js BUILD/src/cli/hodgson-trace [TABLES]
"use strict";
const { spawnSync } = require("child_process");
const path = require("path");

const [modulePath, companion, countText] = process.argv.slice(2);
if (!modulePath || !companion) {
  console.error("usage: node trace_matches_companion.js hodgson.js hodgson-trace [tables]");
  process.exit(2);
}
const tableCount = Number(countText || 300);

// mulberry32: a small seeded generator, so that a failure names a table that
// can be made again.
function generator(seed) {
  let state = seed >>> 0;
  return function next() {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const persianDigits = "۰۱۲۳۴۵۶۷۸۹";

// A table as a file holds it: sometimes a header, one of the three
// separators, now and then Persian digits, spaces around a value or a
// repeated job number; faulty tables have a value that is no number, zero or
// missing, or a row of two fields.
function tableText(seed, faulty) {
  const random = generator(seed);
  const between = (low, high) => low + Math.floor(random() * (high - low + 1));
  const jobs = between(1, 14);
  const separator = [",", "\t", ";"][between(0, 2)];
  const digits = (value) =>
    random() < 0.15 ? String(value).replace(/[0-9]/g, (d) => persianDigits[Number(d)]) : String(value);
  const lines = [];
  if (random() < 0.3) lines.push(["j", "tj", "dj"].join(separator));
  let total = 0;
  const rows = [];
  for (let j = 1; j <= jobs; j += 1) {
    const tj = between(1, 20);
    total += tj;
    rows.push([random() < 0.05 ? between(1, jobs) : j, tj, between(1, Math.max(1, Math.round(total * 1.1)))]);
  }
  for (let i = rows.length - 1; i > 0; i -= 1) {
    const k = between(0, i);
    [rows[i], rows[k]] = [rows[k], rows[i]];
  }
  for (const row of rows) {
    const fields = row.map((value) => (random() < 0.1 ? ` ${digits(value)} ` : digits(value)));
    lines.push(fields.join(separator));
  }
  if (faulty) {
    const row = (lines[0].startsWith("j") ? 1 : 0) + between(0, rows.length - 1);
    const fields = lines[row].split(separator);
    const fault = between(0, 3);
    if (fault === 0) fields[between(0, 2)] = "x7";
    if (fault === 1) fields[between(1, 2)] = "0";
    if (fault === 2) fields[between(0, 2)] = "";
    if (fault === 3) fields.pop();
    lines[row] = fields.join(separator);
  }
  return lines.join(random() < 0.2 ? "\r\n" : "\n") + "\n";
}

// The trace as the page reads it: the calculation kept in the module, its
// lines asked for `size` at a time.
function readInWindows(hodgson, text, language, name, size) {
  const opened = JSON.parse(hodgson.openTrace(text, language, name));
  if (!opened.ok) return JSON.stringify(opened);
  const lines = [];
  for (let first = 0; first < opened.line_count; first += size) {
    lines.push(...JSON.parse(hodgson.traceLines(first, size)).lines);
  }
  return lines.join("\n") + "\n";
}

// A table of `jobs` jobs whose due dates leave about half of them late, with
// ties in processing times and due dates: a trace of some hundred thousand
// lines.
function longTableText(seed, jobs) {
  const random = generator(seed * 7919);
  const between = (low, high) => low + Math.floor(random() * (high - low + 1));
  const lines = [];
  let total = 0;
  for (let j = 1; j <= jobs; j += 1) {
    const tj = between(1, 6);
    total += tj;
    lines.push(`${j},${tj},${between(1, Math.round(total * 0.6))}`);
  }
  return lines.join("\n") + "\n";
}

function companionRun(text, language) {
  const run = spawnSync(companion, ["--language", language], { input: text, encoding: "utf8", maxBuffer: 1 << 30 });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

require(path.resolve(modulePath))().then((hodgson) => {
  let compared = 0;
  let failures = 0;
  const fail = (what) => {
    failures += 1;
    if (failures <= 10) console.error(what);
  };
  for (let seed = 1; seed <= tableCount; seed += 1) {
    const faulty = seed % 10 === 0;
    const text = tableText(seed, faulty);
    for (const language of ["English", "Persian"]) {
      const expected = companionRun(text, language);
      const name = JSON.parse(hodgson.texts(language)).standard_input;
      const answer = JSON.parse(hodgson.calculate(text, language, name));
      compared += 1;
      if (expected.status === 0) {
        const lines = answer.ok ? answer.lines.join("\n") + "\n" : JSON.stringify(answer);
        if (lines !== expected.stdout) fail(`seed ${seed}, ${language}: trace differs\n${text}`);
        const windowed = readInWindows(hodgson, text, language, name, 1 + (seed % 9));
        if (windowed !== expected.stdout) fail(`seed ${seed}, ${language}: trace read in windows differs\n${text}`);
      } else {
        // A faulty value is named by its line; a line that is no row names
        // the table and the line itself.
        const where = answer.row === null ? "" : `line ${answer.line}: `;
        const message = answer.ok ? "(accepted)" : `hodgson-trace: ${where}${answer.message}\n`;
        if (message !== expected.stderr) {
          fail(`seed ${seed}, ${language}: fault differs: ${JSON.stringify(message)} vs ${JSON.stringify(expected.stderr)}`);
        }
      }
    }
  }
  // The page hands its table over as the JSON text of its rows: a table of
  // rows gives the companion's trace, or its warning, as the same lines as
  // text do; and the rows' texts arrive as they were typed, whatever they
  // hold (the table saved from them equals the one saved from the rows
  // handed over as arrays, which the module reads field by field).
  for (let seed = 1; seed <= Math.min(tableCount, 100); seed += 1) {
    const text = tableText(seed, seed % 4 === 0);
    const lines = text.split(/\r?\n/).filter((line) => line !== "");
    const separator = [",", "\t", ";"].find((candidate) => lines.every((line) => line.split(candidate).length === 3));
    if (lines[0].startsWith("j") || separator === undefined) continue;
    const rows = lines.map((line) => line.split(separator));
    for (const language of ["English", "Persian"]) {
      const expected = companionRun(text, language);
      const answer = JSON.parse(hodgson.calculateRows(JSON.stringify(rows), language));
      compared += 1;
      const shown = answer.ok
        ? answer.lines.join("\n") + "\n"
        : `hodgson-trace: line ${answer.line}: ${answer.message}\n`;
      const wanted = expected.status === 0 ? expected.stdout : expected.stderr;
      if (shown !== wanted) fail(`seed ${seed}, ${language}: the rows as JSON text give ${JSON.stringify(shown.slice(0, 200))}`);
    }
  }
  const oddTexts = ["\"quoted\"", "back\\slash", "a/b", "tab\there", "line\nbreak", "\u0001\u001f\u007f",
    "\u{1F600} face", "\u06F1\u06F2 \u0645\u06CC\u200C\u0634\u0648\u062F", "\u00e9t\u00e9", "", " 7 ", "\\u0041"];
  const oddRows = oddTexts.map((value, i) => [value, String(i + 1), oddTexts[(i + 5) % oddTexts.length] + "x"]);
  const savedFromText = JSON.parse(hodgson.tableText(JSON.stringify(oddRows)));
  const savedFromArrays = JSON.parse(hodgson.tableText(oddRows));
  compared += 1;
  if (!savedFromText.ok || savedFromText.text !== savedFromArrays.text) {
    fail(`odd texts: saved from JSON text ${JSON.stringify(savedFromText)}, from arrays ${JSON.stringify(savedFromArrays)}`);
  }
  for (const broken of ["", "[", "[[\"1\",\"2\"]]", "[[\"1\",\"2\",\"3\"]", "[[\"1\",\"2\",\"3\"]]x", "[[1,2,3]]",
    "[[\"1\",\"2\",\"\\u12\"]]"]) {
    const answer = JSON.parse(hodgson.calculateRows(broken, "English"));
    compared += 1;
    if (answer.ok || !answer.failure) fail(`rows ${JSON.stringify(broken)}: answered ${JSON.stringify(answer)}`);
  }
  for (let seed = 1; seed <= 4; seed += 1) {
    const text = longTableText(seed, 1000 + 400 * seed);
    for (const language of ["English", "Persian"]) {
      const expected = companionRun(text, language).stdout.split("\n");
      expected.pop();
      const name = JSON.parse(hodgson.texts(language)).standard_input;
      const opened = JSON.parse(hodgson.openTrace(text, language, name));
      compared += 1;
      if (opened.line_count !== expected.length) {
        fail(`long table ${seed}, ${language}: ${opened.line_count} lines, the companion prints ${expected.length}`);
        continue;
      }
      const random = generator(seed * 31);
      const starts = [0, expected.length - 100, expected.length - 1];
      for (let i = 0; i < 20; i += 1) starts.push(Math.floor(random() * expected.length));
      for (const first of starts) {
        const window = JSON.parse(hodgson.traceLines(first, 100));
        const wanted = expected.slice(first, first + 100);
        if (window.first !== first || JSON.stringify(window.lines) !== JSON.stringify(wanted)) {
          fail(`long table ${seed}, ${language}: lines from ${first} differ`);
        }
      }
    }
  }
  console.log(`${compared} tables and languages compared, ${failures} differ`);
  process.exit(failures === 0 && compared > 0 ? 0 : 1);
});
