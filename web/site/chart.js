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
    // The chart is drawn once its place comes near the screen: on a table
    // of thousands of jobs it is megabytes of SVG that nobody may scroll to.
    let waiting = null;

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

    function stopWaiting() {
      if (!waiting) return;
      waiting.observer.disconnect();
      waiting.resolve();
      waiting = null;
    }

    // Resolves once the chart is drawn (or given up for a newer one).
    function show(calculatedRows) {
      stopWaiting();
      rows = calculatedRows;
      byId("chart").replaceChildren();
      byId("chart-section").hidden = false;
      return new Promise((resolve) => {
        const observer = new IntersectionObserver((entries) => {
          if (!entries.some((entry) => entry.isIntersecting)) return;
          stopWaiting();
          draw();
        }, { rootMargin: "300px" });
        waiting = { observer, resolve };
        observer.observe(byId("chart"));
      });
    }

    function clear() {
      stopWaiting();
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
