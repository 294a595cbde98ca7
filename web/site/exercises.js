// SPDX-License-Identifier: GPL-3.0-or-later

// New Exercise (its dialog, and a link index.html#code=CODE that opens an
// exercise's table) and Check an Answer. The libraries read the fields, the
// code and the answer and say every message; this file moves texts between
// them and the page.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);
  const fieldNames = ["jobs", "min_time", "max_time", "tightness", "range", "late_jobs", "seed"];

  // `page` gives ask(name, ...args), language(), texts(), the table view,
  // takeRows(rows) for a new table, showMessage(text) and announce(text).
  function exercises(page) {
    const dialog = byId("exercise-dialog");
    const problem = byId("exercise-problem");
    let number = 1;

    function fields() {
      const values = { late: byId("exercise-late").checked, distinct: byId("exercise-distinct").checked, number };
      for (const name of fieldNames) values[name] = byId(`exercise-${name}`).value;
      return values;
    }

    function fill(values) {
      for (const name of fieldNames) byId(`exercise-${name}`).value = values[name];
      byId("exercise-late").checked = values.late;
      byId("exercise-late_jobs").disabled = !values.late;
      byId("exercise-distinct").checked = values.distinct;
      number = values.number;
    }

    function showProblem(text, field) {
      problem.textContent = text || "";
      problem.hidden = !text;
      for (const input of dialog.querySelectorAll("input")) input.removeAttribute("aria-invalid");
      const input = field ? byId(`exercise-${field}`) : null;
      if (text && input) input.setAttribute("aria-invalid", "true");
      return input;
    }

    // The code follows the fields as they change, as in the window's dialog.
    function fieldsChanged() {
      byId("exercise-late_jobs").disabled = !byId("exercise-late").checked;
      const answer = page.ask("exerciseCode", fields(), page.language());
      byId("exercise-code").value = answer.ok ? answer.code : "";
      showProblem(answer.ok ? "" : answer.failure || answer.message, answer.field);
    }

    // A typed code fills the fields once it is one.
    function codeEdited() {
      const answer = page.ask("exerciseFields", byId("exercise-code").value);
      if (answer.ok) fill(answer.fields);
      showProblem("");
    }

    function open() {
      const answer = page.ask("exerciseDefaults");
      if (answer.ok) fill(answer.fields);
      fieldsChanged();
      dialog.showModal();
      byId("exercise-jobs").select();
    }

    function taken(answer) {
      page.takeRows(answer.rows, answer.code);
      page.showMessage("");
      page.announce(answer.message);
      byId("exercise-made").textContent = answer.message;
    }

    function make(event) {
      event.preventDefault();
      const answer = page.ask("newExercise", fields(), byId("exercise-code").value, page.language());
      if (!answer.ok) {
        const input = showProblem(answer.failure || answer.message, answer.field);
        if (input) input.focus();
        return;
      }
      dialog.close();
      taken(answer);
      byId("new-exercise").focus();
    }

    // index.html#code=J10-P1.10-T50-R50-S42: the exercise's table, or the
    // library's message with the table left as it was.
    function openLinkedExercise() {
      const match = /(?:^#|&)code=([^&]*)/.exec(window.location.hash);
      if (!match) return;
      let code = match[1];
      try {
        code = decodeURIComponent(code);
      } catch (error) {
        // Not percent-encoded text: the library judges it as it stands.
      }
      const answer = page.ask("exerciseFromCode", code, page.language());
      if (answer.ok) taken(answer);
      else page.showMessage(answer.failure || answer.message);
    }

    function check(event) {
      event.preventDefault();
      const answer = page.ask("checkAnswer", page.table.rows, byId("check-answer").value, page.language());
      const verdict = byId("verdict");
      verdict.textContent = answer.ok ? answer.text : answer.failure;
      verdict.dataset.verdict = answer.ok ? answer.verdict : "check_failed";
    }

    function applyTexts(texts) {
      byId("new-exercise").textContent = texts.exercise_new;
      byId("exercise-heading").textContent = texts.exercise_new_button;
      for (const element of dialog.querySelectorAll("[data-text]")) element.textContent = texts[element.dataset.text];
      byId("check-heading").textContent = texts.exercise_check_answer_button;
      byId("check-label").textContent = texts.check_answer_field;
      byId("check-button").textContent = texts.check_button;
      byId("verdict").textContent = "";
      if (dialog.open) fieldsChanged();
    }

    byId("new-exercise").addEventListener("click", open);
    byId("exercise-form").addEventListener("submit", make);
    byId("exercise-close").addEventListener("click", () => dialog.close());
    for (const input of dialog.querySelectorAll("input:not(#exercise-code)")) {
      input.addEventListener("input", fieldsChanged);
    }
    byId("exercise-code").addEventListener("input", codeEdited);
    byId("check-form").addEventListener("submit", check);
    window.addEventListener("hashchange", openLinkedExercise);
    return { applyTexts, openLinkedExercise };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.exercises = exercises;
})();
