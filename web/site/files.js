// SPDX-License-Identifier: GPL-3.0-or-later

// Open Job Table and Save Job Table: a table file chosen or dropped on the
// page is read by the libraries as the window's Open reads one (its bytes
// as they are, so that the libraries judge the encoding), and the table is
// saved as the window saves it, in the libraries' words. This file only
// moves the bytes between the browser and the module.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);

  // `page` as exercises.js gets it.
  function files(page) {
    const chooser = byId("open-file");
    // As the window does: the table opened or saved last names the next save.
    let fileName = "";

    async function open(file) {
      if (!file) return;
      const bytes = new Uint8Array(await file.slice(0, page.ask("tableFileBytes").bytes).arrayBuffer());
      const answer = page.ask("readRows", bytes, page.language(), false, file.name);
      if (!answer.ok) {
        page.showMessage(answer.failure || answer.message);
        return;
      }
      page.showMessage("");
      page.takeRows(answer.rows);
      fileName = file.name;
      page.table.focus(0, 0);
    }

    function choose() {
      chooser.value = "";
      chooser.click();
    }

    function save() {
      const answer = page.ask("tableText", page.table.rows);
      if (!answer.ok) {
        page.showMessage(answer.failure);
        return;
      }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([answer.text], { type: "text/csv" }));
      link.download = fileName || "jobs.csv";
      document.body.append(link);
      link.click();
      link.remove();
      // The browser may still be reading the address when click() returns.
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      fileName = link.download;
      page.announce(page.texts().table_saved);
    }

    function applyTexts(texts) {
      byId("open-table").textContent = texts.open_table;
      byId("save-table").textContent = texts.save_table;
      byId("open-table").setAttribute("aria-keyshortcuts", "Control+O");
      byId("save-table").setAttribute("aria-keyshortcuts", "Control+S");
      byId("open-table").title = texts.shortcut_hint.replace("{keys}", "Ctrl+O");
      byId("save-table").title = texts.shortcut_hint.replace("{keys}", "Ctrl+S");
    }

    const carriesFile = (event) => event.dataTransfer && [...event.dataTransfer.types].includes("Files");

    byId("open-table").addEventListener("click", choose);
    byId("save-table").addEventListener("click", save);
    chooser.addEventListener("change", () => open(chooser.files[0]));
    // A file dropped anywhere on the page opens as a table, as on the
    // window; the browser would otherwise leave the page to show the file.
    document.addEventListener("dragover", (event) => {
      if (!carriesFile(event)) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = "copy";
    });
    document.addEventListener("drop", (event) => {
      if (!carriesFile(event)) return;
      event.preventDefault();
      open(event.dataTransfer.files[0]);
    });
    document.addEventListener("keydown", (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
      if (document.querySelector("dialog[open]")) return;
      // By the key's place, so that Ctrl+O works with a Persian layout too.
      const key = event.code;
      if (key === "KeyO") {
        event.preventDefault();
        choose();
      } else if (key === "KeyS") {
        event.preventDefault();
        save();
      }
    });
    return { applyTexts, open };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.files = files;
})();
