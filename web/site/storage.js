// SPDX-License-Identifier: GPL-3.0-or-later

// What survives a reload of the page: the language and the table's texts,
// kept in the browser's local storage. A browser that refuses storage (a
// private window, a page opened from disk in some browsers) only loses that.
(function () {
  "use strict";
  const key = "hodgson-scheduler";

  function load() {
    try {
      const saved = JSON.parse(window.localStorage.getItem(key) || "null");
      if (saved && typeof saved === "object") return saved;
    } catch (error) {
      // Nothing kept, or nothing readable: the page starts afresh.
    }
    return {};
  }

  function save(state) {
    try {
      window.localStorage.setItem(key, JSON.stringify(state));
    } catch (error) {
      // Storage full or refused: the page goes on without it.
    }
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.storage = { load, save };
})();
