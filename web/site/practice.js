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
    let session = null; // { rows, answers, started, taken }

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

    // The picture drawn, described by its reading.
    function draw() {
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
      session = { rows, answers: [], started: Date.now() };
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

    function applyTexts(texts) {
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
      session = { rows: session.rows, answers: [], started: Date.now() };
      start(session.rows, []);
      page.keepPractice(session);
      byId("practice-answer").focus();
    });
    byId("practice-form").addEventListener("submit", answerTyped);
    return { applyTexts, restore };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.practice = practice;
})();
