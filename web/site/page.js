// SPDX-License-Identifier: GPL-3.0-or-later

// The page: loads the libraries (hodgson.js), puts their texts on the page in
// the chosen language, and shows what they answer. Every rule (reading the
// table, its messages, the trace) is theirs; this file only reads and writes
// the page and its storage.
(function () {
  "use strict";
  const page = window.hodgsonPage;
  const byId = (id) => document.getElementById(id);

  const starterRows = [["1", "", ""]];
  let hodgson = null;
  let texts = {};
  const saved = page.storage.load();
  let language = saved.language === "Persian" ? "Persian" : "English";

  const table = new page.JobTableView(byId("jobs").tBodies[0], remember, pasteRows);
  const trace = new page.TraceView(byId("trace"), (first, count) => ask("traceLines", first, count).lines);

  let practiceSession = saved.practice || null;

  function remember() {
    page.storage.save({ language, rows: table.rows, practice: practiceSession });
  }

  // What takes the job table takes it as its JSON text: one string crosses
  // into the module in one copy, where an array of ten thousand rows would
  // cross a field at a time (some 100 ms against a few).
  const takesTable = new Set(["openTraceRows", "calculateRows", "tableText", "checkAnswer", "chartStart", "stepsStart", "practiceStart"]);

  function ask(name, ...args) {
    if (takesTable.has(name) && Array.isArray(args[0])) args[0] = JSON.stringify(args[0]);
    return JSON.parse(hodgson[name](...args));
  }

  function showMessage(text) {
    const message = byId("message");
    message.textContent = text || "";
    message.hidden = !text;
  }

  // The views of a calculation besides its trace: the chart and Step by Step.
  const views = [];

  // Calculate puts the outcome and the trace's first lines on screen at
  // once; the chart and Step by Step, which on a table of thousands of jobs
  // take the libraries and the browser most of a second, follow once those
  // are painted, each in a task of its own, the chart only once it comes
  // near the screen. Their sections are busy (aria-busy) until then. A
  // later Calculate or clearing drops the rest.
  let calculationCount = 0;
  const viewSections = ["steps-section", "chart-section"];

  function showViews(rows) {
    const calculation = ++calculationCount;
    for (const id of viewSections) byId(id).setAttribute("aria-busy", "true");
    const showFrom = (index) => {
      if (calculation !== calculationCount || index === views.length) return;
      const shown = views[index].show(rows.map((row) => row.slice()));
      Promise.resolve(shown).then(() => {
        if (calculation === calculationCount) byId(viewSections[index]).removeAttribute("aria-busy");
      });
      setTimeout(() => showFrom(index + 1), 0);
    };
    requestAnimationFrame(() => setTimeout(() => showFrom(0), 0));
  }

  function clearResults() {
    ++calculationCount;
    for (const id of viewSections) byId(id).removeAttribute("aria-busy");
    byId("outcome").replaceChildren();
    trace.clear();
    for (const view of views) view.clear();
  }

  function applyLanguage() {
    texts = ask("texts", language);
    const root = document.documentElement;
    root.lang = language === "Persian" ? "fa" : "en";
    root.dir = language === "Persian" ? "rtl" : "ltr";
    document.title = texts.title;
    byId("title").textContent = texts.title;
    byId("language-label").textContent = texts.language_menu_name;
    byId("language").value = language;
    byId("head-j").textContent = texts.job_number;
    byId("head-tj").textContent = texts.processing_time;
    byId("head-dj").textContent = texts.due_date;
    byId("head-action").textContent = texts.action;
    byId("add-row").textContent = texts.add_row;
    byId("calculate").textContent = texts.calculate;
    byId("clear-all").textContent = texts.clear_all;
    byId("results-heading").textContent = texts.results_name;
    table.setTexts(texts);
    if (exercises) exercises.applyTexts(texts);
    if (practice) practice.applyTexts(texts);
    if (files) files.applyTexts(texts);
    for (const view of views) view.applyTexts(texts);
  }

  function paragraphs(container, lines) {
    const fragment = document.createDocumentFragment();
    for (const line of lines) {
      const p = document.createElement("p");
      page.setLineText(p, line);
      fragment.append(p);
    }
    container.replaceChildren(fragment);
  }

  function calculate() {
    showMessage("");
    table.markFault(null);
    const answer = ask("openTraceRows", table.rows, language);
    if (!answer.ok) {
      clearResults();
      showMessage(answer.failure || answer.message);
      if (answer.row !== null && answer.row !== undefined) table.markFault(answer.row, answer.column);
      return;
    }
    paragraphs(byId("outcome"), answer.outcome || []);
    trace.show(answer.line_count);
    byId("announcer").textContent = answer.announcement;
    showViews(table.rows.map((row) => row.slice()));
  }

  function pasteRows(text, firstRow) {
    const answer = ask("readRows", text, language, true, "");
    if (!answer.ok) {
      showMessage(answer.failure || answer.message);
      return;
    }
    showMessage("");
    const rows = table.rows.slice(0, firstRow).concat(answer.rows, table.rows.slice(firstRow + answer.rows.length));
    table.setRows(rows);
    remember();
  }

  // What the page's other parts are given: the libraries, the language and
  // its texts, the table.
  const context = {
    ask,
    language: () => language,
    texts: () => texts,
    table,
    // `code` is the exercise code of a generated table, which Practice's
    // record names while the table is left as it was made.
    takeRows(rows, code) {
      table.setRows(rows);
      exerciseTable = code ? { code, rows: JSON.stringify(table.rows) } : null;
      clearResults();
      remember();
    },
    exerciseCode() {
      return exerciseTable && exerciseTable.rows === JSON.stringify(table.rows) ? exerciseTable.code : "";
    },
    showMessage,
    keepPractice(session) {
      practiceSession = session;
      remember();
    },
    announce(text) {
      byId("announcer").textContent = text;
    },
  };
  let exercises = null;
  let practice = null;
  let files = null;
  let exerciseTable = null;

  function start(module) {
    hodgson = module;
    exercises = page.exercises(context);
    practice = page.practice(context);
    files = page.files(context);
    practice.restore(practiceSession);
    views.push(page.steps(context), page.chart(context));
    table.setRows(Array.isArray(saved.rows) && saved.rows.length > 0 ? saved.rows : starterRows);
    applyLanguage();
    byId("language").addEventListener("change", (event) => {
      language = event.target.value;
      applyLanguage();
      remember();
      byId("announcer").textContent = language === "Persian" ? texts.announce_persian : texts.announce_english;
      if (byId("trace").childElementCount > 0) calculate();
    });
    byId("add-row").addEventListener("click", () => table.addRow());
    byId("calculate").addEventListener("click", calculate);
    byId("clear-all").addEventListener("click", () => {
      table.setRows(starterRows);
      clearResults();
      showMessage("");
      remember();
    });
    exercises.openLinkedExercise();
    document.body.dataset.ready = "true";
  }

  window.createHodgson()
    .then(start)
    .catch((error) => showMessage(String(error && error.message ? error.message : error)));
})();
