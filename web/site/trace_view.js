// SPDX-License-Identifier: GPL-3.0-or-later

// The trace in the results: lines asked of the libraries a window at a time.
// A short trace is shown whole, a paragraph a line, wrapped as the page is
// wide. A long one (up to millions of lines) is a list of one-line rows of a
// fixed height in a scroll container whose inner height stands for all the
// lines; only the lines in view and a few on either side are on the page,
// replaced as it scrolls. They are real text, so they can be selected,
// copied and read by a screen reader, which hears each line's place in the
// whole (aria-posinset of aria-setsize).
(function () {
  "use strict";

  // Up to this many lines the trace is put on the page whole.
  const wholeTraceLines = 300;
  // Lines kept on the page above and below those in view.
  const marginLines = 30;
  // The tallest inner height used; browsers lay out no taller box (some 33
  // million pixels in Chromium), so a longer trace maps scroll positions to
  // lines in proportion rather than one line height a line.
  const tallestSpace = 8000000;

  class TraceView {
    // `fetchLines(first, count)` answers lines [first, first + count) of
    // what the results show.
    constructor(container, fetchLines) {
      this.container = container;
      this.fetchLines = fetchLines;
      this.count = 0;
      this.long = false;
      this.lineHeight = 0;
      this.shownFirst = -1;
      this.shownEnd = -1;
      this.topLine = 0;
      this.pending = false;
      container.addEventListener("scroll", () => this.onScroll(), { passive: true });
      container.addEventListener("keydown", (event) => this.onKey(event));
      window.addEventListener("resize", () => {
        if (this.long) this.place();
      });
    }

    clear() {
      this.count = 0;
      this.long = false;
      this.container.classList.remove("long-trace");
      this.container.replaceChildren();
    }

    // Shows a trace of `count` lines from its first line.
    show(count) {
      this.clear();
      this.count = count;
      if (count <= wholeTraceLines) {
        const fragment = document.createDocumentFragment();
        for (const line of this.fetchLines(0, count)) fragment.append(paragraph(line));
        this.container.replaceChildren(fragment);
        return;
      }
      this.long = true;
      this.container.classList.add("long-trace");
      this.space = document.createElement("div");
      this.space.className = "trace-space";
      this.block = document.createElement("div");
      this.block.className = "trace-lines";
      this.block.setAttribute("role", "list");
      this.space.append(this.block);
      this.container.replaceChildren(this.space);
      // Every row is one line of the same height, set by the style sheet.
      const probe = paragraph("0");
      this.block.append(probe);
      this.lineHeight = probe.getBoundingClientRect().height || 24;
      this.block.replaceChildren();
      this.space.style.height = `${Math.min(count * this.lineHeight, tallestSpace)}px`;
      this.shownFirst = -1;
      this.shownEnd = -1;
      this.container.scrollTop = 0;
      this.topLine = 0;
      this.place();
    }

    viewLines() {
      return this.container.clientHeight / this.lineHeight;
    }

    // The highest first line in view, and the scroll offset that shows it.
    lastTopLine() {
      return Math.max(0, this.count - this.viewLines());
    }

    furthestScroll() {
      return Math.max(0, this.container.scrollHeight - this.container.clientHeight);
    }

    onScroll() {
      if (!this.long || this.pending) return;
      this.pending = true;
      requestAnimationFrame(() => {
        this.pending = false;
        this.place();
      });
    }

    // The lines for the scroll offset: offsets map to first lines in
    // proportion, which is one line height a line when the space is as
    // tall as the trace.
    place() {
      if (!this.long) return;
      const furthest = this.furthestScroll();
      const scroll = Math.min(Math.max(this.container.scrollTop, 0), furthest);
      this.topLine = furthest > 0 ? (scroll / furthest) * this.lastTopLine() : 0;
      const top = Math.floor(this.topLine);
      const first = Math.max(0, top - marginLines);
      const end = Math.min(this.count, Math.ceil(this.topLine + this.viewLines()) + marginLines);
      if (first !== this.shownFirst || end !== this.shownEnd) {
        const fragment = document.createDocumentFragment();
        const lines = this.fetchLines(first, end - first);
        lines.forEach((line, offset) => {
          const p = paragraph(line);
          p.setAttribute("role", "listitem");
          p.setAttribute("aria-posinset", String(first + offset + 1));
          p.setAttribute("aria-setsize", String(this.count));
          fragment.append(p);
        });
        this.block.replaceChildren(fragment);
        this.shownFirst = first;
        this.shownEnd = end;
      }
      // The first line in view stands at the top of the view, however the
      // offset maps to lines.
      this.block.style.top = `${scroll - (this.topLine - first) * this.lineHeight}px`;
    }

    // Shows the trace from line `line` (fractional lines allowed).
    scrollToLine(line) {
      const last = this.lastTopLine();
      const wanted = Math.min(Math.max(line, 0), last);
      this.container.scrollTop = last > 0 ? (wanted / last) * this.furthestScroll() : 0;
      this.place();
    }

    // The keys scroll by lines, so that a line or a page is the same step
    // however long the trace; left and right are the browser's.
    onKey(event) {
      if (!this.long || event.altKey || event.ctrlKey || event.metaKey) return;
      const page = Math.max(1, Math.floor(this.viewLines()) - 1);
      const steps = {
        ArrowDown: 1,
        ArrowUp: -1,
        PageDown: page,
        PageUp: -page,
        " ": event.shiftKey ? -page : page,
      };
      let target = null;
      if (event.key in steps) target = Math.round(this.topLine) + steps[event.key];
      else if (event.key === "Home") target = 0;
      else if (event.key === "End") target = this.count;
      if (target === null) return;
      event.preventDefault();
      this.scrollToLine(target);
    }
  }

  // A line of thousands of numbers (the final sequence, the delayed jobs)
  // is, in Persian, one right-to-left paragraph holding a left-to-right run
  // a number, which takes Chromium hundreds of milliseconds to lay out. Such
  // a line is put on the page as pieces of a few hundred numbers, each an
  // inline box of its own that the browser lays out only while it is on
  // screen (content-visibility: auto). A piece ends after a list's separator
  // outside any directional isolate, where the line's direction is the
  // paragraph's own, so the pieces stand in the same visual order as the
  // whole line would; their texts joined are the line unchanged.
  const longLine = 3000;
  const pieceLength = 1500;
  const separators = new Set([",", "\u060c"]);
  const isolateOpeners = new Set(["\u2066", "\u2067", "\u2068", "\u202a", "\u202b", "\u202d", "\u202e"]);
  const isolateClosers = new Set(["\u2069", "\u202c"]);

  function pieces(line) {
    const found = [];
    let start = 0;
    let depth = 0;
    for (let i = 0; i < line.length - 1; ++i) {
      const c = line[i];
      if (isolateOpeners.has(c)) ++depth;
      else if (isolateClosers.has(c)) depth = Math.max(0, depth - 1);
      else if (depth === 0 && i - start >= pieceLength && separators.has(c) && line[i + 1] === " ") {
        found.push(line.slice(start, i + 2));
        start = i + 2;
      }
    }
    found.push(line.slice(start));
    return found;
  }

  // Puts `line` into `element` as its text, a long one in pieces.
  function setLineText(element, line) {
    if (line.length <= longLine) {
      element.textContent = line;
      return;
    }
    // Until a piece is first shown, it stands as a box of about the height
    // its text would wrap to in the window's width, or the width it would
    // take on one line.
    const charactersALine = Math.max(20, Math.floor((window.innerWidth || 1000) / 9));
    const fragment = document.createDocumentFragment();
    for (const text of pieces(line)) {
      const piece = document.createElement("span");
      piece.className = "line-piece";
      piece.style.setProperty("--piece-characters", String(text.length));
      piece.style.setProperty("--piece-lines", String(Math.ceil(text.length / charactersALine)));
      piece.textContent = text;
      fragment.append(piece);
    }
    element.replaceChildren(fragment);
  }

  function paragraph(line) {
    const p = document.createElement("p");
    setLineText(p, line);
    return p;
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.TraceView = TraceView;
  window.hodgsonPage.setLineText = setLineText;
})();
