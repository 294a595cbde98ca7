// SPDX-License-Identifier: GPL-3.0-or-later

// The chart: the document the libraries draw for the table as Calculate
// read it (the one the companion saves with --save-chart), put in the page
// as it is. Its title names it for a screen reader; the summary the chart
// window gives assistive technology describes it.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);

  function chart(page) {
    let rows = null;

    function draw() {
      const answer = page.ask("chart", rows, page.language());
      const frame = byId("chart");
      if (!answer.ok) {
        clear();
        return;
      }
      frame.innerHTML = answer.svg;
      const svg = frame.querySelector("svg");
      svg.setAttribute("role", "img");
      svg.setAttribute("aria-label", answer.title);
      svg.setAttribute("aria-describedby", "chart-summary");
      svg.setAttribute("focusable", "false");
      byId("chart-summary").textContent = answer.summary;
      byId("chart-section").hidden = false;
    }

    function show(calculatedRows) {
      rows = calculatedRows;
      draw();
    }

    function clear() {
      rows = null;
      byId("chart").replaceChildren();
      byId("chart-summary").textContent = "";
      byId("chart-section").hidden = true;
    }

    function applyTexts(texts) {
      byId("chart-heading").textContent = texts.chart_title;
    }

    return { show, clear, applyTexts };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.chart = chart;
})();
