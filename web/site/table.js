// SPDX-License-Identifier: GPL-3.0-or-later

// The job table in the page: a row of three text fields and a remove button
// per job. It holds the texts as typed; whether they make a table is the
// libraries' question, asked by page.js.
(function () {
  "use strict";
  const columns = ["j", "tj", "dj"];
  const rowNameKeys = { j: "row_job_number", tj: "row_processing_time", dj: "row_due_date" };

  class JobTableView {
    // `onChange` is called after every edit; `onPaste(text, row)` with text
    // pasted into a field that holds more than one field's worth.
    constructor(body, onChange, onPaste) {
      this.body = body;
      this.onChange = onChange;
      this.onPaste = onPaste;
      this.texts = {};
      this.rows = [];
    }

    setTexts(texts) {
      this.texts = texts;
      this.render();
    }

    setRows(rows) {
      this.rows = rows.map((row) => [String(row[0] ?? ""), String(row[1] ?? ""), String(row[2] ?? "")]);
      this.render();
    }

    addRow() {
      this.rows.push(["", "", ""]);
      this.render();
      this.focus(this.rows.length - 1, 0);
      this.onChange();
    }

    removeRow(index) {
      this.rows.splice(index, 1);
      this.render();
      if (this.rows.length > 0) this.focus(Math.min(index, this.rows.length - 1), 0);
      this.onChange();
    }

    focus(row, column) {
      const input = this.body.querySelector(`input[data-row="${row}"][data-column="${column}"]`);
      if (input) input.focus();
    }

    // The field a warning points at, or none.
    markFault(row, column) {
      for (const input of this.body.querySelectorAll("input[aria-invalid]")) input.removeAttribute("aria-invalid");
      if (row === null || row === undefined) return;
      const columnIndex = column ? columns.indexOf(column) : 0;
      const input = this.body.querySelector(`input[data-row="${row}"][data-column="${columnIndex}"]`);
      if (!input) return;
      input.setAttribute("aria-invalid", "true");
      input.focus();
    }

    fill(template, row) {
      return (template || "").replace("{row}", String(row + 1));
    }

    render() {
      const body = this.body;
      body.replaceChildren();
      this.rows.forEach((row, index) => {
        const tr = document.createElement("tr");
        columns.forEach((column, columnIndex) => {
          const td = document.createElement("td");
          const input = document.createElement("input");
          input.type = "text";
          input.inputMode = "numeric";
          input.autocomplete = "off";
          input.value = row[columnIndex];
          input.dataset.row = String(index);
          input.dataset.column = String(columnIndex);
          input.setAttribute("aria-label", this.fill(this.texts[rowNameKeys[column]], index));
          input.addEventListener("input", () => {
            this.rows[index][columnIndex] = input.value;
            input.removeAttribute("aria-invalid");
            this.onChange();
          });
          input.addEventListener("paste", (event) => {
            const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
            if (!/[\t\n\r,;]/.test(text)) return;
            event.preventDefault();
            this.onPaste(text, index);
          });
          td.append(input);
          tr.append(td);
        });
        const action = document.createElement("td");
        const remove = document.createElement("button");
        remove.type = "button";
        remove.textContent = this.texts.remove || "Remove";
        remove.setAttribute("aria-label", this.fill(this.texts.remove_row_name, index));
        remove.addEventListener("click", () => this.removeRow(index));
        action.append(remove);
        tr.append(action);
        body.append(tr);
      });
    }
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.JobTableView = JobTableView;
})();
