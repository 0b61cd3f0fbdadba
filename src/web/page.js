// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the lesson: builds the control column, shows what the
// lesson tells it (Module.page below) and forwards what the user does to the
// lesson's handlers (the zyk_* functions of page_entry.cpp). The lesson
// decides everything; nothing here keeps a rule of its own.
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  // The sliders by the lesson's Slider order: the slider, its caption and
  // value labels, its spin button and its panel.
  const SLIDERS = [
    ["TB1", "L2", "L7", "s13", "P23"], ["TB2", "L3", "L8", "s15", "P24"],
    ["TB3", "L9", "L10", "Rx3", "P21"], ["TB4", "L11", "L12", "Rx4", "P20"],
    ["TB6", "L14", "L15", "Rx5", "P20"], ["TB7", "L17", "L18", "Rx6", "P20"],
    ["TB8", "tb8x", "tb8y", "Rx8", "P20"],
  ];
  const CHECKS = ["CB1", "CB2", "CB3", "CB4", "CB5", "CB6"];
  const RADIOS = ["r1", "R2", "R3", "R4", "R5", "R6", "r7"];
  const EDITS = [["E1", "L4"], ["E2", "L5"], ["E3", "L19"], ["E4", "L13"]];
  // The drawing area's keys, by the lesson's AreaKey order.
  const AREA_KEYS = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PageUp", "PageDown",
    "Home", "End"];

  let M = null; // the module, once started
  let canvas = $("PaintBox1");
  let context = canvas.getContext("2d");
  let ratio = 1;
  let interval = 0; // the animation timer's period (0: stopped)
  let views = { facts: false, projector: false, fit: false };
  let fixedSize = null; // the drawing area the address names
  let shownSize = "";

  function element(tag, attributes, children) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attributes || {})) {
      if (k === "text") e.textContent = v; else e.setAttribute(k, v);
    }
    for (const c of children || []) e.append(c);
    return e;
  }

  // The control column, built in the desktop's order.
  function buildColumn() {
    const aside = $("P17");
    const panels = {};
    const panel = (id) => {
      if (!panels[id]) {
        panels[id] = element("div", { id, class: "panel" });
        aside.append(panels[id]);
      }
      return panels[id];
    };
    SLIDERS.forEach(([tb, caption, value, spin, p], index) => {
      const range = element("input", { type: "range", id: tb, "aria-labelledby": caption });
      range.addEventListener("input", () => M._zyk_slider(index, range.valueAsNumber));
      const up = element("button", { type: "button", id: spin + "-up", text: "▲" });
      const down = element("button", { type: "button", id: spin + "-down", text: "▼" });
      up.addEventListener("click", () => M._zyk_spin(index, 1));
      down.addEventListener("click", () => M._zyk_spin(index, 0));
      const top = String(48 * Math.max(0, index - 3));
      panel(p).append(element("div", { class: "slider", "data-top": top, "data-height": "48" }, [
        element("div", { class: "caption-row" }, [
          element("label", { id: caption, for: tb }),
          element("output", { id: value, for: tb, "aria-live": "off" })]),
        element("div", { class: "slider-row" }, [range,
          element("span", { class: "spin", id: spin, role: "group" }, [up, down])])]));
      spinNames(index);
    });
    const edits = panel("P25");
    for (const [k, [edit, label]] of EDITS.entries()) {
      edits.append(element("div", { class: "edit-row", "data-top": 5 + 24 * k, "data-height": 22 }, [
        element("label", { id: label, for: edit }),
        element("input", { id: edit, type: "text", readonly: "" })]));
    }
    panel("P15");
    panel("P27");
    const animation = panel("P28");
    const delay = element("input", { id: "Rx1", type: "number", min: 1, max: 50, value: 1 });
    const step = element("input", { id: "rx2", type: "number", min: 0, max: 20, value: 1 });
    delay.addEventListener("change", () => spinField(delay, (v) => M._zyk_delay(v)));
    step.addEventListener("change", () => spinField(step, (v) => M._zyk_step(v)));
    const button = element("button", { id: "D2", type: "button", text: "Simulation",
      "aria-keyshortcuts": "F5" });
    button.addEventListener("click", () => M._zyk_button());
    animation.append(element("div", { class: "spin-fields" }, [
      element("label", {}, [element("span", { id: "L6a", text: "Verzögerung" }), delay]),
      element("label", {}, [element("span", { id: "L6b", text: "Schrittweite" }), step])]),
    button);
    const radios = panel("P13");
    radios.setAttribute("role", "radiogroup");
    radios.setAttribute("aria-label", "Kurve");
    RADIOS.forEach((id, index) => {
      const input = element("input", { type: "radio", id, name: "curve" });
      input.addEventListener("change", () => { if (input.checked) M._zyk_radio(index); });
      radios.append(element("label", { class: "choice", for: id, "data-top": 8 + 16 * index,
        "data-height": 17 }, [input,
        element("span", { id: id + "-text", text: id === "r7" ? "kepler-galileisch" : "" })]));
    });
    const checks = panel("P19");
    CHECKS.forEach((id, index) => {
      const input = element("input", { type: "checkbox", id });
      input.addEventListener("change", () => M._zyk_check(index, input.checked ? 1 : 0));
      checks.append(element("label", { class: "choice", for: id, "data-top": 1 + 19 * index,
        "data-height": 17 }, [input,
        element("span", { id: id + "-text" })]));
    });
    panel("P29");
    const memo = panel("P30");
    memo.append(element("h2", { id: "M2-heading", text: "Beschreibung" }),
      element("p", { id: "M2" }));
  }

  // A spin field's value after the user's change: kept within its range, as
  // the desktop's field keeps it.
  function spinField(input, handler) {
    const min = Number(input.min), max = Number(input.max);
    let v = Math.round(input.valueAsNumber);
    if (!Number.isFinite(v)) v = min;
    v = Math.min(max, Math.max(min, v));
    input.value = v;
    handler(v);
  }

  function spinNames(index) {
    const [, caption, , spin] = SLIDERS[index];
    const name = $(caption).textContent.trim() || caption;
    $(spin + "-up").setAttribute("aria-label", name + " erhöhen");
    $(spin + "-down").setAttribute("aria-label", name + " verringern");
    $(spin).setAttribute("aria-label", name);
  }

  function colourOf(c) {
    return "rgb(" + (c & 255) + "," + ((c >> 8) & 255) + "," + ((c >> 16) & 255) + ")";
  }

  function fontOf(name, points, bold, italic) {
    // Points at 96 dots per inch, as the desktop's fonts.
    return (italic ? "italic " : "") + (bold ? "bold " : "") + (points * 96 / 72) + "px \"" +
      name + "\", Verdana, \"DejaVu Sans\", sans-serif";
  }

  function showNote(text) {
    $("note-text").textContent = text;
    $("note").hidden = !text;
  }

  // What the lesson tells the page (web_front_end.cpp).
  const page = {
    putFrame(bytes, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, width * height * 4);
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      page.frames++;
      if (!$("info").hidden) showInfo();
    },
    frames: 0,
    text(x, y, text, font, size, colour, bold, italic) {
      context.save();
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.font = fontOf(font, size, bold, italic);
      context.fillStyle = colourOf(colour);
      context.textBaseline = "top";
      const lines = text.split("\n");
      const height = Math.round(size * 96 / 72 * 1.2);
      lines.forEach((line, i) => context.fillText(line, x, y + i * height));
      context.restore();
    },
    textWidth(text, font, size, bold, italic) {
      context.save();
      context.font = fontOf(font, size, bold, italic);
      const width = Math.ceil(context.measureText(text).width);
      context.restore();
      return width;
    },
    slider(index, min, max, position) {
      const range = $(SLIDERS[index][0]);
      range.min = min;
      range.max = max;
      range.value = position;
    },
    sliderVisible(index, visible) {
      $(SLIDERS[index][0]).hidden = !visible;
    },
    caption(name, text) {
      const target = $(name + "-text") || $(name);
      if (!target) return;
      if (target.tagName === "INPUT") target.value = text; else target.textContent = text;
      const index = SLIDERS.findIndex((s) => s[1] === name);
      if (index >= 0) spinNames(index);
    },
    panel(name, visible) {
      const p = $(name);
      if (p) p.hidden = !visible;
    },
    // A panel's height in the desktop's pixels: what lies below it is cut
    // off there, so it is hidden here.
    panelHeight(name, height) {
      for (const child of ($(name) || document).querySelectorAll(":scope > [data-top]")) {
        child.hidden = Number(child.dataset.top) + Number(child.dataset.height) > height;
      }
    },
    checked(index, checked) {
      $(CHECKS[index]).checked = !!checked;
    },
    selected(index) {
      $(RADIOS[index]).checked = true;
    },
    memo(line, clear) {
      const memo = $("M2");
      if (clear) memo.textContent = "";
      else memo.textContent += (memo.textContent ? "\n" : "") + line;
    },
    title(text) {
      $("title").textContent = text;
    },
    button(caption) {
      $("D2").textContent = caption;
    },
    timer(milliseconds) {
      const wasRunning = interval > 0;
      interval = milliseconds;
      if (interval > 0 && !wasRunning) {
        due = 0;
        last = performance.now();
        requestAnimationFrame(animate);
      }
    },
    pointer(hand) {
      canvas.classList.toggle("hand", !!hand);
    },
    views(facts, projector, fit) {
      views = { facts: !!facts, projector: !!projector, fit: !!fit };
      $("info").hidden = !views.facts;
      if (views.facts) showInfo();
      for (const name of ["facts", "projector", "fit"]) {
        const item = $("menu-" + name);
        if (item) item.setAttribute("aria-checked", String(views[name]));
      }
    },
    error(message) {
      showNote(message);
    },
  };

  // The animation: the timer's ticks that fell due since the last screen
  // frame run together, and the screen shows the last one's frame.
  let due = 0, last = 0;
  function animate(now) {
    if (interval <= 0) return;
    due += now - last;
    last = now;
    let count = Math.floor(due / interval);
    due -= count * interval;
    if (count > 0) {
      // A screen that stood still (a hidden tab) does not catch up.
      if (count > 1000 / interval / 10) { count = Math.max(1, Math.round(100 / interval)); due = 0; }
      interval = M._zyk_ticks(count);
    }
    if (interval > 0) requestAnimationFrame(animate);
  }

  function showInfo() {
    const text = call("zyk_describe");
    if ($("info-text").textContent !== text) $("info-text").textContent = text;
  }

  // A function of the module returning a string.
  function call(name, types, args) {
    return M.UTF8ToString(M.ccall(name, "number", types || [], args || []));
  }

  // The drawing area's size in CSS pixels: the browser's, or the address's.
  function areaSize() {
    if (fixedSize) return fixedSize;
    const area = $("P12");
    return { width: Math.floor(area.clientWidth), height: Math.floor(area.clientHeight) };
  }

  function placeCanvas(size) {
    canvas.style.width = size.width + "px";
    canvas.style.height = size.height + "px";
    const area = $("P12");
    area.classList.toggle("fixed", !!fixedSize);
    area.style.width = fixedSize ? size.width + "px" : "";
    area.style.height = fixedSize ? size.height + "px" : "";
  }

  function resized() {
    const size = areaSize();
    const key = size.width + "x" + size.height + "@" + devicePixelRatio;
    if (key === shownSize) return;
    shownSize = key;
    placeCanvas(size);
    M._zyk_resize(size.width, size.height, devicePixelRatio);
    ratio = M._zyk_ratio();
  }

  // Reads the address; returns the note for a refused part.
  function readAddress() {
    const note = call("zyk_read_address", ["string"], [location.hash]);
    const w = M._zyk_address_width(), h = M._zyk_address_height();
    fixedSize = w > 0 && h > 0 ? { width: w, height: h } : null;
    return note;
  }

  function applyAddress(note) {
    const refused = call("zyk_apply_address");
    showNote(note || refused);
  }

  function link() {
    return location.href.replace(/#.*$/, "") + "#" +
      call("zyk_address", ["number"], [fixedSize ? 1 : 0]);
  }

  async function copyText(text, done) {
    try {
      await navigator.clipboard.writeText(text);
      showNote(done);
    } catch (e) {
      showNote("Dieser Browser lässt das Kopieren nicht zu. Der Link: " + text);
    }
  }

  function savePicture() {
    canvas.toBlob((blob) => download(blob, "zykloide.png"), "image/png");
  }

  function download(blob, name) {
    const a = element("a", { href: URL.createObjectURL(blob), download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }

  function copyPicture() {
    canvas.toBlob(async (blob) => {
      try {
        await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
        showNote("Das Bild ist in der Zwischenablage.");
      } catch (e) {
        showNote("Dieser Browser lässt das Kopieren eines Bildes nicht zu; „Bild speichern …“ geht immer.");
      }
    }, "image/png");
  }

  function printPicture() {
    showInfo();
    $("info").hidden = false;
    window.print();
    $("info").hidden = !views.facts;
  }

  function saveLesson() {
    download(new Blob([call("zyk_lesson_file")], { type: "text/plain" }), "lektion.zykloide");
  }

  async function openLesson(file) {
    // A lesson is a few hundred bytes; one byte more than the largest lesson
    // is enough to refuse a larger file.
    const bytes = new Uint8Array(await file.slice(0, 64 * 1024 + 1).arrayBuffer());
    const at = M._zyk_file_buffer(bytes.length);
    M.HEAPU8.set(bytes, at);
    const refused = call("zyk_open_lesson");
    showNote(refused ? file.name + ": " + refused : "");
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
    else showNote("Dieser Browser kennt kein Vollbild.");
  }

  // The menu: the desktop's context menu, with the page's own entries. Keys
  // in brackets; where a browser keeps a key for itself the entry still works.
  function buildMenu() {
    const menu = $("menu");
    const entries = [
      ["save", "Bild speichern …", "Strg+S", savePicture],
      ["copy", "Bild kopieren", "Strg+C", copyPicture],
      ["link", "Link kopieren", "", () => copyText(link(), "Der Link ist in der Zwischenablage.")],
      ["print", "Drucken …", "Strg+P", printPicture],
      null,
      ["openLesson", "Lektion öffnen …", "Strg+O", () => $("lesson-file").click()],
      ["saveLesson", "Lektion speichern …", "Strg+Umschalt+S", saveLesson],
      null,
    ];
    const count = M._zyk_example_count();
    for (let i = 0; i < count; i++) {
      entries.push(["example" + (i + 1), "Beispiel: " + call("zyk_example_name", ["number"], [i]),
        i < 9 ? "Strg+" + (i + 1) : "", () => M._zyk_example(i)]);
    }
    entries.push(null,
      ["facts", "Kurveninfo", "Strg+I", () => setView("facts")],
      ["projector", "Projektoransicht", "Strg+L", () => setView("projector")],
      ["fit", "Einpassen", "Strg+0", () => setView("fit")],
      null,
      ["simulation", "Simulation starten/anhalten", "F5", () => M._zyk_start_stop()],
      ["stop", "Simulation anhalten", "Esc", () => M._zyk_stop()],
      ["fullscreen", "Vollbild", "F11", toggleFullScreen]);
    for (const entry of entries) {
      if (!entry) { menu.append(element("hr", { role: "separator" })); continue; }
      const [name, text, keys, run] = entry;
      const checkable = ["facts", "projector", "fit"].includes(name);
      const item = element("button", { type: "button", id: "menu-" + name,
        role: checkable ? "menuitemcheckbox" : "menuitem", tabindex: "-1" },
        [element("span", { text }), element("span", { class: "keys", text: keys })]);
      if (keys) item.setAttribute("aria-keyshortcuts", keys.replace("Strg", "Control")
        .replace("Umschalt", "Shift").replace("Esc", "Escape"));
      if (checkable) item.setAttribute("aria-checked", "false");
      item.addEventListener("click", () => { closeMenu(true); run(); });
      menu.append(item);
    }
    const button = $("menu-button");
    button.addEventListener("click", () => (menu.hidden ? openMenu() : closeMenu(true)));
    menu.addEventListener("keydown", (e) => {
      const items = [...menu.querySelectorAll("button")];
      const at = items.indexOf(document.activeElement);
      if (e.key === "ArrowDown" || e.key === "ArrowUp") {
        const next = (at + (e.key === "ArrowDown" ? 1 : items.length - 1)) % items.length;
        items[next].focus();
        e.preventDefault();
      } else if (e.key === "Escape") {
        closeMenu(true);
        e.preventDefault();
        e.stopPropagation();
      } else if (e.key === "Tab") {
        closeMenu(false);
      }
    });
    document.addEventListener("pointerdown", (e) => {
      if (!menu.hidden && !menu.contains(e.target) && e.target !== button) closeMenu(false);
    });
    canvas.addEventListener("contextmenu", (e) => { e.preventDefault(); openMenu(); });
  }

  function openMenu() {
    $("menu").hidden = false;
    $("menu-button").setAttribute("aria-expanded", "true");
    $("menu").querySelector("button").focus();
  }

  function closeMenu(refocus) {
    $("menu").hidden = true;
    $("menu-button").setAttribute("aria-expanded", "false");
    if (refocus) $("menu-button").focus();
  }

  function setView(name) {
    const next = { ...views, [name]: !views[name] };
    M._zyk_views(next.facts ? 1 : 0, next.projector ? 1 : 0, next.fit ? 1 : 0);
  }

  // The keys of the desktop. Browsers keep some for themselves (Ctrl+1 … 8
  // switch tabs in Chrome and Firefox, Ctrl+L goes to the address bar in some);
  // the menu offers each of them.
  function keys(e) {
    const ctrl = e.ctrlKey || e.metaKey;
    let run = null;
    if (e.key === "F5" && !ctrl) run = () => M._zyk_start_stop();
    else if (e.key === "Escape" && $("menu").hidden) run = () => M._zyk_stop();
    else if (e.key === "F11") run = toggleFullScreen;
    else if (ctrl && !e.altKey) {
      const key = e.key.toLowerCase();
      if (/^[1-9]$/.test(e.key) && Number(e.key) <= M._zyk_example_count())
        run = () => M._zyk_example(Number(e.key) - 1);
      else if (key === "i") run = () => setView("facts");
      else if (key === "l") run = () => setView("projector");
      else if (e.key === "0") run = () => setView("fit");
      else if (key === "s" && e.shiftKey) run = saveLesson;
      else if (key === "s") run = savePicture;
      else if (key === "p") run = printPicture;
      else if (key === "o") run = () => $("lesson-file").click();
      else if (key === "c" && !e.shiftKey && window.getSelection().isCollapsed &&
        !["INPUT", "TEXTAREA"].includes(document.activeElement.tagName)) run = copyPicture;
    } else if (document.activeElement === canvas && !e.shiftKey && !e.altKey) {
      const key = AREA_KEYS.indexOf(e.key);
      if (key >= 0 && M._zyk_area_key(key)) run = () => {};
    }
    if (run) {
      e.preventDefault();
      run();
    }
  }

  // The drawing area's pointer: mouse, pen and finger alike.
  function pointerAt(e) {
    const box = canvas.getBoundingClientRect();
    return [Math.floor(e.clientX - box.left), Math.floor(e.clientY - box.top)];
  }

  function bindArea() {
    canvas.addEventListener("pointerdown", (e) => {
      if (e.button === 2) return; // the context menu
      canvas.focus();
      canvas.setPointerCapture(e.pointerId);
      if (e.pointerType === "touch") M._zyk_touch_down(...pointerAt(e));
      else M._zyk_pointer_down(e.button === 1 ? 2 : 0, ...pointerAt(e));
    });
    canvas.addEventListener("pointermove", (e) => M._zyk_pointer_move(...pointerAt(e)));
    const up = () => M._zyk_pointer_up();
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    let rest = 0;
    canvas.addEventListener("wheel", (e) => {
      // Notches of 100 (lines 3); touchpads turn in small pieces.
      const delta = e.deltaMode === 0 ? -e.deltaY : -e.deltaY * 33;
      if ((delta > 0) !== (rest > 0)) rest = 0;
      rest += delta;
      const notches = Math.trunc(rest / 100);
      if (notches) { rest -= notches * 100; M._zyk_wheel(notches); }
      e.preventDefault();
    }, { passive: false });
  }

  function start(module) {
    M = module;
    const note = readAddress();
    placeCanvas(areaSize());
    const size = areaSize();
    shownSize = size.width + "x" + size.height + "@" + devicePixelRatio;
    M._zyk_start(size.width, size.height, devicePixelRatio);
    ratio = M._zyk_ratio();
    if (location.hash.length > 1) applyAddress(note);
    buildMenu();
    bindArea();
    document.addEventListener("keydown", keys);
    $("note-close").addEventListener("click", () => showNote(""));
    $("lesson-file").addEventListener("change", (e) => {
      if (e.target.files[0]) openLesson(e.target.files[0]);
      e.target.value = "";
    });
    addEventListener("hashchange", () => {
      const before = fixedSize;
      const note = readAddress();
      if (JSON.stringify(before) !== JSON.stringify(fixedSize)) resized();
      applyAddress(note);
    });
    new ResizeObserver(resized).observe($("P12"));
    addEventListener("resize", resized);
    performance.mark("zyk-first-frame");
    document.body.dataset.ready = "1";
  }

  buildColumn();
  ZykModule({ page }).then(start, (e) => showNote("Die Seite konnte nicht starten: " + e));
  // For the tests: the frames shown so far and the link of the picture.
  window.zykPage = page;
  page.link = () => link();
  window.zykRedraw = () => M._zyk_redraw();
  window.zykComposeOnly = (n) => M._zyk_compose_only(n);
  window.zykStartStop = () => M._zyk_start_stop();
})();
