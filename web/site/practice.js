// SPDX-License-Identifier: GPL-3.0-or-later

// Practice: the libraries ask the questions, grade the answers, give the
// hints and the score; this file shows what they say and keeps the session
// in storage (the table practised, the answers typed and when it started),
// so that a reload replays the answers through the libraries.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);

  // `page` as exercises.js gets it, with saved() and keep(session) for the
  // session in storage.
  function practice(page) {
    let session = null; // { rows, answers, started, taken, code }

    function seconds() {
      if (!session) return 0;
      return session.taken !== undefined ? session.taken : (Date.now() - session.started) / 1000;
    }

    function show(answer) {
      const open = answer.ok;
      byId("practice-session").hidden = !open;
      byId("practice-again").hidden = !open;
      if (!open) {
        byId("practice-problem").textContent = answer.failure || answer.message || "";
        byId("practice-problem").hidden = !(answer.failure || answer.message);
        return;
      }
      byId("practice-problem").hidden = true;
      const progress = byId("practice-progress");
      progress.max = answer.total;
      progress.value = answer.done;
      byId("practice-progress-text").textContent = answer.progress;
      byId("practice-reply").textContent = answer.reply;
      byId("practice-question").textContent = answer.question;
      byId("practice-picture").textContent = answer.picture;
      draw();
      byId("practice-summary").textContent = answer.summary;
      byId("practice-summary").hidden = !answer.finished;
      byId("practice-form").hidden = answer.finished;
    }

    // The picture is drawn once a frame, however many answers come in
    // between: answers pasted or typed fast do not each wait for a drawing
    // that the next one replaces.
    let drawing = false;
    function draw() {
      if (drawing) return;
      drawing = true;
      requestAnimationFrame(() => {
        drawing = false;
        drawNow();
      });
    }

    // The picture drawn, described by its reading.
    function drawNow() {
      const frame = byId("practice-drawing");
      const drawn = page.ask("practicePicture", page.language(), Math.floor(frame.clientWidth));
      if (!drawn.ok) {
        frame.replaceChildren();
        return;
      }
      frame.innerHTML = drawn.svg;
      const svg = frame.firstElementChild;
      svg.setAttribute("role", "img");
      svg.setAttribute("aria-label", page.texts().practice_picture_name || "");
      svg.setAttribute("aria-describedby", "practice-picture");
      svg.setAttribute("focusable", "false");
    }

    function start(rows, answers) {
      const answer = page.ask("practiceStart", rows, page.language(), answers);
      if (!answer.ok) {
        session = null;
        page.keepPractice(null);
        show(answer);
        return false;
      }
      show(answer);
      return true;
    }

    function begin() {
      const rows = page.table.rows.map((row) => row.slice());
      session = { rows, answers: [], started: Date.now(), code: page.exerciseCode() };
      if (start(rows, [])) {
        page.keepPractice(session);
        byId("practice-answer").focus();
      }
    }

    function answerTyped(event) {
      event.preventDefault();
      if (!session) return;
      const field = byId("practice-answer");
      const answer = page.ask("practiceAnswer", field.value, page.language(), seconds());
      if (!answer.ok) {
        show(answer);
        return;
      }
      session.answers.push(field.value);
      if (answer.finished && session.taken === undefined) session.taken = seconds();
      page.keepPractice(session);
      if (answer.done > Number(byId("practice-progress").value)) field.value = "";
      else field.select();
      show(page.ask("practiceState", page.language(), seconds()));
      page.announce([answer.reply, answer.finished ? answer.summary : answer.speech].join(" "));
    }

    // The day as the window writes it on the record, 2026-12-18, by the
    // browser's clock and time zone.
    function today() {
      const now = new Date();
      const two = (value) => String(value).padStart(2, "0");
      return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
    }

    // The record's lines as the libraries give them, and the practised
    // table where they say it goes; false without a session.
    function fillRecord() {
      const record = byId("practice-record");
      if (!session) {
        record.replaceChildren();
        delete document.body.dataset.record;
        return false;
      }
      const answer = page.ask("practiceRecord", page.language(), byId("practice-name").value.trim(), today(),
        session.code || "", seconds());
      if (!answer.ok) {
        record.replaceChildren();
        delete document.body.dataset.record;
        return false;
      }
      const texts = page.texts();
      const tags = { title: "h1", heading: "h2" };
      const fragment = document.createDocumentFragment();
      for (const line of answer.lines) {
        if (line.kind === "table") {
          const table = document.createElement("table");
          const head = table.createTHead().insertRow();
          for (const key of ["job_number", "processing_time", "due_date"]) {
            const th = document.createElement("th");
            th.scope = "col";
            th.textContent = texts[key];
            head.append(th);
          }
          const body = table.createTBody();
          for (const job of answer.jobs) {
            const row = body.insertRow();
            for (const value of job) row.insertCell().textContent = value;
          }
          fragment.append(table);
          continue;
        }
        const element = document.createElement(tags[line.kind] || "p");
        element.className = `record-${line.kind.replace(/_/g, "-")}`;
        element.textContent = line.text;
        fragment.append(element);
      }
      record.replaceChildren(fragment);
      document.body.dataset.record = "ready";
      return true;
    }

    function printRecord() {
      if (fillRecord()) window.print();
    }

    function applyTexts(texts) {
      byId("practice-name-label").textContent = texts.practice_student_name;
      byId("practice-print").textContent = texts.practice_print_record;
      byId("practice-heading").textContent = texts.practice_title;
      byId("practice-start").textContent = texts.practice_title;
      byId("practice-again").textContent = texts.practice_again;
      byId("practice-answer-label").textContent = texts.practice_answer_field;
      byId("practice-answer-button").textContent = texts.practice_answer_button;
      byId("practice-picture-heading").textContent = texts.practice_picture_name;
      if (session) show(page.ask("practiceState", page.language(), seconds()));
    }

    // The session under way before a reload, replayed.
    function restore(saved) {
      if (!saved || !Array.isArray(saved.rows) || !Array.isArray(saved.answers)) return;
      session = saved;
      if (typeof session.started !== "number") session.started = Date.now();
      start(saved.rows, saved.answers.map(String));
    }

    byId("practice-start").addEventListener("click", begin);
    byId("practice-again").addEventListener("click", () => {
      if (!session) return;
      session = { rows: session.rows, answers: [], started: Date.now(), code: session.code };
      start(session.rows, []);
      page.keepPractice(session);
      // What was typed for the last session's question is no answer to the first.
      byId("practice-answer").value = "";
      byId("practice-answer").focus();
    });
    byId("practice-form").addEventListener("submit", answerTyped);
    byId("practice-print").addEventListener("click", printRecord);
    // The browser's own Print prints the record too while a session is open.
    window.addEventListener("beforeprint", fillRecord);
    return { applyTexts, restore, fillRecord };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.practice = practice;
})();
