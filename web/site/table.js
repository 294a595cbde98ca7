// SPDX-License-Identifier: GPL-3.0-or-later

// The job table in the page: a row of three text fields and a remove button
// per job. It holds the texts as typed; whether they make a table is the
// libraries' question, asked by page.js.
//
// A short table is on the page whole. A long one (a pasted or opened table
// may have up to 100,000 rows) scrolls in a box of its own, and only the
// rows in view and a few on either side are on the page, made again as it
// scrolls, as the trace does (trace_view.js): the browser's style and layout
// of tens of thousands of fields would hold the page for seconds at every
// paste and slow every frame after it. Rows not on the page stand as empty
// space of their height; the row whose field has the focus stays on the page
// wherever it is scrolled, so that typing and Tab go on from it. A screen
// reader hears how many rows there are and which one it is in
// (aria-rowcount, aria-rowindex).
(function () {
  "use strict";
  const columns = ["j", "tj", "dj"];
  const rowNameKeys = { j: "row_job_number", tj: "row_processing_time", dj: "row_due_date" };
  // A row's fields in Tab order: the three texts, then the remove button.
  const removeField = columns.length;

  // Up to this many rows the table is on the page whole.
  const wholeTableRows = 100;
  // Rows kept on the page above and below those in view.
  const marginRows = 20;

  class JobTableView {
    // `onChange` is called after every edit; `onPaste(text, row)` with text
    // pasted into a field that holds more than one field's worth.
    constructor(body, onChange, onPaste) {
      this.body = body;
      this.table = body.parentElement;
      this.frame = this.table.parentElement;
      this.onChange = onChange;
      this.onPaste = onPaste;
      this.texts = {};
      this.rows = [];
      // The field a warning points at, kept for the row being made again.
      this.fault = null;
      this.long = false;
      // Row index to its <tr>, for the rows on the page of a long table.
      this.shown = new Map();
      this.shownKey = "";
      this.rowHeight = 0;
      this.headHeight = 0;
      this.pending = false;

      body.addEventListener("input", (event) => this.onInput(event));
      body.addEventListener("paste", (event) => this.onPasteEvent(event));
      body.addEventListener("click", (event) => {
        const button = event.target.closest("button[data-row]");
        if (button) this.removeRow(Number(button.dataset.row));
      });
      body.addEventListener("keydown", (event) => this.onKey(event));
      this.frame.addEventListener("scroll", () => this.onScroll(), { passive: true });
      const measureAgain = () => {
        if (!this.long) return;
        this.measure();
        this.place(true);
      };
      window.addEventListener("resize", measureAgain);
      // The Persian font arrives after the first rows are measured, and its
      // rows are of another height.
      if (document.fonts) document.fonts.addEventListener("loadingdone", measureAgain);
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

    // The field `column` (0 to 2, or the remove button) of row `row`, once
    // it is on the page; null for a row not on it.
    field(row, column) {
      const tr = this.long ? this.shown.get(row) : this.body.rows[row];
      return tr ? tr.cells[column].firstChild : null;
    }

    focus(row, column) {
      if (row < 0 || row >= this.rows.length) return;
      this.reveal(row);
      const field = this.field(row, column);
      if (field) field.focus();
    }

    // The field a warning points at, or none.
    markFault(row, column) {
      for (const input of this.body.querySelectorAll("input[aria-invalid]")) input.removeAttribute("aria-invalid");
      this.fault = null;
      if (row === null || row === undefined || row < 0 || row >= this.rows.length) return;
      const columnIndex = column ? columns.indexOf(column) : 0;
      this.fault = { row, column: columnIndex };
      this.reveal(row, true);
      const input = this.field(row, columnIndex);
      if (!input) return;
      input.setAttribute("aria-invalid", "true");
      input.focus();
    }

    fill(template, row) {
      return (template || "").replace("{row}", String(row + 1));
    }

    makeRow(index) {
      const row = this.rows[index];
      const tr = document.createElement("tr");
      tr.setAttribute("aria-rowindex", String(index + 2));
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
        if (this.fault && this.fault.row === index && this.fault.column === columnIndex) {
          input.setAttribute("aria-invalid", "true");
        }
        td.append(input);
        tr.append(td);
      });
      const action = document.createElement("td");
      const remove = document.createElement("button");
      remove.type = "button";
      remove.textContent = this.texts.remove || "Remove";
      remove.dataset.row = String(index);
      remove.setAttribute("aria-label", this.fill(this.texts.remove_row_name, index));
      action.append(remove);
      tr.append(action);
      return tr;
    }

    onInput(event) {
      const input = event.target;
      if (!input.matches("input[data-row]")) return;
      const row = Number(input.dataset.row);
      const column = Number(input.dataset.column);
      this.rows[row][column] = input.value;
      input.removeAttribute("aria-invalid");
      if (this.fault && this.fault.row === row && this.fault.column === column) this.fault = null;
      this.onChange();
    }

    onPasteEvent(event) {
      const input = event.target;
      if (!input.matches("input[data-row]")) return;
      const text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
      if (!/[\t\n\r,;]/.test(text)) return;
      event.preventDefault();
      this.onPaste(text, Number(input.dataset.row));
    }

    // Tab from a row's last field to the next row's first, and Shift+Tab
    // back, are the browser's while that row is on the page; at the edge of
    // the rows on the page, the row is brought in first.
    onKey(event) {
      if (event.key !== "Tab" || !this.long || event.altKey || event.ctrlKey || event.metaKey) return;
      const field = event.target;
      if (!field.dataset || field.dataset.row === undefined) return;
      const row = Number(field.dataset.row);
      const column = field.tagName === "BUTTON" ? removeField : Number(field.dataset.column);
      let target = null;
      if (!event.shiftKey && column === removeField) target = row + 1;
      else if (event.shiftKey && column === 0) target = row - 1;
      if (target === null || target < 0 || target >= this.rows.length || this.shown.has(target)) return;
      event.preventDefault();
      this.focus(target, event.shiftKey ? removeField : 0);
    }

    render() {
      this.fault = null;
      this.table.setAttribute("aria-rowcount", String(this.rows.length + 1));
      this.shown = new Map();
      this.shownKey = "";
      const long = this.rows.length > wholeTableRows;
      if (long !== this.long) {
        this.long = long;
        this.frame.classList.toggle("long-table", long);
        this.frame.scrollTop = 0;
      }
      if (!long) {
        const fragment = document.createDocumentFragment();
        for (let index = 0; index < this.rows.length; ++index) fragment.append(this.makeRow(index));
        this.body.replaceChildren(fragment);
        return;
      }
      this.body.replaceChildren();
      this.measure();
      this.place(true);
    }

    // Every row is of one height (three one-line fields and a button): that
    // of two rows made for the purpose, top to top, so that the borders they
    // share count once.
    measure() {
      const probes = [this.makeRow(0), this.makeRow(0)];
      for (const probe of probes) probe.setAttribute("aria-hidden", "true");
      this.body.append(...probes);
      const height = probes[1].getBoundingClientRect().top - probes[0].getBoundingClientRect().top;
      for (const probe of probes) probe.remove();
      this.rowHeight = height > 0 ? height : 44;
      this.headHeight = this.table.tHead ? this.table.tHead.getBoundingClientRect().height : 0;
      // The header stays at the top of the box; a field scrolled to stands
      // below it.
      this.frame.style.scrollPaddingTop = `${this.headHeight}px`;
    }

    onScroll() {
      if (!this.long || this.pending) return;
      this.pending = true;
      requestAnimationFrame(() => {
        this.pending = false;
        this.place();
      });
    }

    // The first row in view and the first one past it.
    rowsInView() {
      const top = Math.max(0, this.frame.scrollTop - this.headHeight);
      const bottom = this.frame.scrollTop + this.frame.clientHeight - this.headHeight;
      return [Math.floor(top / this.rowHeight), Math.ceil(bottom / this.rowHeight)];
    }

    // Scrolls the box as little as brings row `row` into view (to its middle
    // with `middle`), and puts its rows on the page at once.
    reveal(row, middle = false) {
      if (!this.long) return;
      const [first, end] = this.rowsInView();
      if (!middle && row >= first && row < end - 1) {
        this.place();
        return;
      }
      const rowTop = this.headHeight + row * this.rowHeight;
      const room = this.frame.clientHeight - this.headHeight;
      let scroll;
      if (middle) scroll = rowTop - this.headHeight - (room - this.rowHeight) / 2;
      else if (row < first) scroll = rowTop - this.headHeight;
      else scroll = rowTop + this.rowHeight - this.frame.clientHeight;
      this.frame.scrollTop = Math.max(0, scroll);
      this.place();
    }

    // Puts the rows for the scroll offset on the page, keeping those still
    // wanted (and the focus in them) where they are.
    place(force = false) {
      if (!this.long) return;
      const count = this.rows.length;
      const [top, bottom] = this.rowsInView();
      const first = Math.min(count, Math.max(0, top - marginRows));
      const end = Math.min(count, bottom + marginRows);
      const active = document.activeElement;
      const focused =
        active && this.body.contains(active) && active.dataset.row !== undefined ? Number(active.dataset.row) : -1;
      const key = `${first}:${end}:${focused}`;
      if (!force && key === this.shownKey) return;
      this.shownKey = key;

      const wanted = [];
      if (focused >= 0 && focused < first) wanted.push(focused);
      for (let index = first; index < end; ++index) wanted.push(index);
      if (focused >= end && focused < count) wanted.push(focused);
      const keep = new Set(wanted);
      for (const [index, tr] of this.shown) {
        if (!keep.has(index)) {
          tr.remove();
          this.shown.delete(index);
        }
      }
      for (const space of this.body.querySelectorAll("tr.table-space")) space.remove();

      // The rows still on the page are in order: each new row and space goes
      // in before the next of them, so none of them leaves the page (which
      // would take the focus from it).
      let next = this.body.firstChild;
      let previous = -1;
      const put = (node) => this.body.insertBefore(node, next);
      for (const index of wanted) {
        if (index > previous + 1) put(this.space(index - previous - 1));
        const kept = this.shown.get(index);
        if (kept) {
          next = kept.nextSibling;
        } else {
          const tr = this.makeRow(index);
          this.shown.set(index, tr);
          put(tr);
        }
        previous = index;
      }
      if (count > previous + 1) put(this.space(count - previous - 1));
    }

    // The room of `rows` rows not on the page.
    space(rows) {
      const tr = document.createElement("tr");
      tr.className = "table-space";
      tr.setAttribute("aria-hidden", "true");
      const td = document.createElement("td");
      td.colSpan = columns.length + 1;
      td.style.height = `${rows * this.rowHeight}px`;
      tr.append(td);
      return tr;
    }
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.JobTableView = JobTableView;
})();
