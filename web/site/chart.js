// SPDX-License-Identifier: GPL-3.0-or-later

// The chart: the document the libraries draw for the table as Calculate
// read it (the one the companion saves with --save-chart), put in the page
// as it is. Its title names it for a screen reader; the summary the chart
// window gives assistive technology describes it.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);
  // Scripting time for one task of putting the chart's parts in place: the
  // frame after it lays out and paints only what the task added.
  const partsTimePerTask = 30;

  function chart(page) {
    let rows = null;
    // The chart is drawn once its place comes near the screen: on a table
    // of thousands of jobs it is megabytes of SVG that nobody may scroll to.
    let waiting = null;
    // Counts the drawings begun, so that a newer table or a change of
    // language stops one still putting its parts in.
    let drawings = 0;

    // In tasks of their own, each after a frame: the table read, the chart
    // laid out and its document put in with each lane's bars and due marks
    // still to come, and those in parts, as many to a task as fit its time:
    // thousands of bars at once kept the page from answering for the better
    // part of a second. Resolves once all are in (or a newer drawing began).
    function draw() {
      const drawing = ++drawings;
      const current = () => drawing === drawings;
      const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      const start = page.ask("chartStart", rows, page.language());
      if (!start.ok) {
        clear();
        return Promise.resolve();
      }
      return afterFrame().then(() => {
        if (!current()) return null;
        const answer = page.ask("chartDocument");
        if (!answer.ok) return null;
        const frame = byId("chart");
        frame.innerHTML = answer.svg;
        const svg = frame.querySelector("svg");
        svg.setAttribute("role", "img");
        svg.setAttribute("aria-label", start.title);
        svg.setAttribute("aria-describedby", "chart-summary");
        svg.setAttribute("focusable", "false");
        byId("chart-summary").textContent = start.summary;
        byId("chart-section").hidden = false;
        let next = 0;
        return new Promise((resolve) => {
          const putParts = () => {
            const begun = performance.now();
            while (current() && next < answer.parts && performance.now() - begun < partsTimePerTask) {
              const part = page.ask("chartPart", next);
              if (!part.ok) {
                next = answer.parts;
                break;
              }
              svg.querySelector(part.into).insertAdjacentHTML("beforeend", part.svg);
              ++next;
            }
            if (!current() || next >= answer.parts) resolve();
            else afterFrame().then(putParts);
          };
          putParts();
        });
      });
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
      ++drawings;
      rows = calculatedRows;
      byId("chart").replaceChildren();
      byId("chart-section").hidden = false;
      return new Promise((resolve) => {
        const observer = new IntersectionObserver((entries) => {
          if (!entries.some((entry) => entry.isIntersecting)) return;
          observer.disconnect();
          waiting = null;
          draw().then(resolve);
        }, { rootMargin: "300px" });
        waiting = { observer, resolve };
        observer.observe(byId("chart"));
      });
    }

    function clear() {
      stopWaiting();
      ++drawings;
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
