// SPDX-License-Identifier: GPL-3.0-or-later

// Step by Step, as the window walks it: back, forward, to the start or the
// end, the previous or next drop, play at a chosen speed, a timeline over
// the steps; the picture of the step, its sentence and the argument why no
// order has fewer late jobs. The libraries keep the steps of the table as
// Calculate read it and answer every step with its picture and words; this
// file shows them and keeps the place and the speed.
(function () {
  "use strict";
  const byId = (id) => document.getElementById(id);

  function steps(page) {
    let rows = null; // the table as Calculate read it
    let count = 0;
    let current = 0;
    let speeds = [];
    let speedIndex = null; // kept from one table to the next
    let timer = null;
    let commands = null;
    let argumentLanguage = null; // the language the argument is shown in
    let drawnWidth = 0;
    // The picture's width, kept from the last resize: read from the page at
    // every step, it made the browser lay the page out first.
    let frameWidth = null;
    // What a screen reader is to hear of the last step moved to, said once
    // the step's picture is on screen: the last step's words, thousands of
    // numbers, took longer to lay out than the picture itself, and a screen
    // reader told each step of a held key would only be cut off by the next.
    let speechToSay = null;

    const timeline = byId("steps-timeline");
    const picture = byId("steps-picture");

    function persian() {
      return page.language() === "Persian";
    }

    function pictureWidth() {
      if (frameWidth === null) frameWidth = Math.floor(picture.clientWidth) || 0;
      return frameWidth;
    }

    function sayAfterFrame(speech) {
      const waiting = speechToSay !== null;
      speechToSay = speech;
      if (waiting) return;
      requestAnimationFrame(() =>
        setTimeout(() => {
          const said = speechToSay;
          speechToSay = null;
          if (said !== null) page.announce(said);
        }, 0)
      );
    }

    // Shows step `step`; `say` when the user moved there, so that a screen
    // reader hears it.
    function render(step, say) {
      drawnWidth = pictureWidth();
      const answer = page.ask("stepsShow", step, page.language(), drawnWidth);
      if (!answer.ok) {
        clear();
        return;
      }
      current = answer.step;
      picture.innerHTML = answer.svg;
      const svg = picture.firstElementChild;
      svg.setAttribute("role", "img");
      svg.setAttribute("aria-label", commands ? commands.picture.label : "");
      svg.setAttribute("aria-describedby", "steps-reading");
      svg.setAttribute("focusable", "false");
      byId("steps-reading").textContent = answer.reading;
      // The last step names every delayed job, thousands of numbers on a
      // table of thousands of jobs: shown in pieces, as the trace shows a long line.
      window.hodgsonPage.setLineText(byId("steps-sentence"), answer.sentence);
      byId("steps-explanation").textContent = answer.explanation;
      byId("steps-explanation").hidden = !answer.explanation;
      byId("steps-position").textContent = answer.position;
      timeline.value = String(current + 1);
      timeline.setAttribute("aria-valuetext", answer.position);
      timeline.dataset.previousDrop = answer.previous_drop === null ? "" : String(answer.previous_drop);
      timeline.dataset.nextDrop = answer.next_drop === null ? "" : String(answer.next_drop);
      if (say) sayAfterFrame(answer.speech);
    }

    function goTo(step) {
      if (count === 0) return;
      render(Math.max(0, Math.min(step, count - 1)), true);
    }

    const moves = {
      back: () => goTo(current - 1),
      forward: () => goTo(current + 1),
      toStart: () => goTo(0),
      toEnd: () => goTo(count - 1),
      previousDrop: () => {
        if (timeline.dataset.previousDrop) goTo(Number(timeline.dataset.previousDrop));
      },
      nextDrop: () => {
        if (timeline.dataset.nextDrop) goTo(Number(timeline.dataset.nextDrop));
      },
      playOrPause: () => (timer === null ? play() : pause()),
      faster: () => chooseSpeed(speedIndex + 1),
      slower: () => chooseSpeed(speedIndex - 1),
    };

    function showPlaying() {
      const button = byId("steps-play");
      const command = commands && (timer === null ? commands.play : commands.pause);
      if (command) {
        button.textContent = command.label;
        button.title = command.hint;
      }
      button.setAttribute("aria-pressed", timer === null ? "false" : "true");
    }

    function startTimer() {
      timer = window.setInterval(() => {
        goTo(current + 1);
        if (current + 1 >= count) pause();
      }, speeds[speedIndex].interval);
    }

    function play() {
      if (count === 0) return;
      // Played from the last step, the steps start again.
      if (current + 1 >= count) goTo(0);
      startTimer();
      showPlaying();
    }

    function pause() {
      if (timer === null) return;
      window.clearInterval(timer);
      timer = null;
      showPlaying();
    }

    function chooseSpeed(index) {
      if (speeds.length === 0) return;
      speedIndex = Math.max(0, Math.min(index, speeds.length - 1));
      byId("steps-speed").value = String(speedIndex);
      if (timer !== null) {
        window.clearInterval(timer);
        startTimer();
      }
    }

    function showArgument() {
      if (!byId("steps-argument-box").open || argumentLanguage === page.language() || count === 0) return;
      const answer = page.ask("stepsArgument", page.language());
      if (!answer.ok) return;
      const fragment = document.createDocumentFragment();
      for (const line of answer.lines) {
        const p = document.createElement("p");
        p.textContent = line;
        fragment.append(p);
      }
      byId("steps-argument").replaceChildren(fragment);
      argumentLanguage = page.language();
    }

    // The steps of the table Calculate read. The same table again (a change
    // of language) keeps the step shown and whether it plays.
    function show(calculatedRows) {
      const same = rows !== null && JSON.stringify(rows) === JSON.stringify(calculatedRows);
      if (!same) pause();
      rows = calculatedRows;
      const answer = page.ask("stepsStart", rows, page.language());
      if (!answer.ok) {
        clear();
        return;
      }
      byId("steps-section").hidden = false;
      argumentLanguage = null;
      byId("steps-argument").replaceChildren();
      if (answer.steps === 0) {
        pause();
        count = 0;
        byId("steps-note").textContent = answer.note;
        byId("steps-note").hidden = false;
        byId("steps-view").hidden = true;
        return;
      }
      byId("steps-note").hidden = true;
      byId("steps-view").hidden = false;
      count = answer.steps;
      speeds = answer.speeds;
      if (speedIndex === null) speedIndex = answer.default_speed;
      const select = byId("steps-speed");
      select.replaceChildren(
        ...speeds.map((speed, index) => {
          const option = document.createElement("option");
          option.value = String(index);
          option.textContent = speed.label;
          return option;
        })
      );
      select.value = String(speedIndex);
      timeline.min = "1";
      timeline.max = String(count);
      render(same ? Math.min(current, count - 1) : 0, false);
      showArgument();
    }

    function clear() {
      pause();
      speechToSay = null;
      rows = null;
      count = 0;
      current = 0;
      picture.replaceChildren();
      byId("steps-argument").replaceChildren();
      argumentLanguage = null;
      byId("steps-section").hidden = true;
    }

    function applyTexts(texts) {
      commands = page.ask("stepsCommands", page.language());
      byId("steps-heading").textContent = texts.steps_title;
      const buttons = {
        "steps-to-start": commands.to_start,
        "steps-back": commands.back,
        "steps-forward": commands.forward,
        "steps-to-end": commands.to_end,
        "steps-previous-drop": commands.previous_drop,
        "steps-next-drop": commands.next_drop,
      };
      for (const [id, command] of Object.entries(buttons)) {
        byId(id).textContent = command.label;
        byId(id).title = command.hint;
      }
      byId("steps-back").setAttribute("aria-keyshortcuts", persian() ? "ArrowRight" : "ArrowLeft");
      byId("steps-forward").setAttribute("aria-keyshortcuts", persian() ? "ArrowLeft" : "ArrowRight");
      byId("steps-speed-label").textContent = commands.speed.label;
      byId("steps-speed").title = commands.speed.hint;
      byId("steps-timeline-label").textContent = commands.timeline.label;
      timeline.title = commands.timeline.hint;
      byId("steps-argument-heading").textContent = texts.optimality_title;
      picture.setAttribute("aria-label", commands.picture.label);
      showPlaying();
    }

    // The window's keys, wherever in Step by Step the cursor is, but for the
    // speed list, which keeps its own, and the arrows on the picture, which
    // scroll a picture wider than the page: Back and Forward follow the
    // reading direction, Left and Right swapped in Persian.
    function onKey(event) {
      if (event.altKey || event.ctrlKey || event.metaKey || event.target.tagName === "SELECT") return;
      if (event.target === picture && event.key.startsWith("Arrow")) return;
      const keys = {
        ArrowLeft: persian() ? moves.forward : moves.back,
        ArrowRight: persian() ? moves.back : moves.forward,
        " ": moves.playOrPause,
        Home: moves.toStart,
        End: moves.toEnd,
        PageUp: moves.previousDrop,
        PageDown: moves.nextDrop,
        "+": moves.faster,
        "=": moves.faster,
        "-": moves.slower,
      };
      const move = keys[event.key];
      if (!move) return;
      event.preventDefault();
      move();
    }

    const view = byId("steps-view");
    view.addEventListener("keydown", onKey);
    // Space plays or pauses, also on a button, which it would press too.
    view.addEventListener("keyup", (event) => {
      if (event.key === " ") event.preventDefault();
    });
    byId("steps-to-start").addEventListener("click", moves.toStart);
    byId("steps-back").addEventListener("click", moves.back);
    byId("steps-play").addEventListener("click", moves.playOrPause);
    byId("steps-forward").addEventListener("click", moves.forward);
    byId("steps-to-end").addEventListener("click", moves.toEnd);
    byId("steps-previous-drop").addEventListener("click", moves.previousDrop);
    byId("steps-next-drop").addEventListener("click", moves.nextDrop);
    byId("steps-speed").addEventListener("change", (event) => chooseSpeed(Number(event.target.value)));
    timeline.addEventListener("input", () => goTo(Number(timeline.value) - 1));
    byId("steps-argument-box").addEventListener("toggle", showArgument);
    // A picture laid out again for the width it has now.
    new ResizeObserver(() => {
      frameWidth = Math.floor(picture.clientWidth) || 0;
      if (count > 0 && !byId("steps-section").hidden && frameWidth !== drawnWidth) render(current, false);
    }).observe(picture);

    return { show, clear, applyTexts };
  }

  window.hodgsonPage = window.hodgsonPage || {};
  window.hodgsonPage.steps = steps;
})();
