// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's half of the browser face. It draws what the form asks (through PagePlatform in
// C++), names the browser's events for it, runs the browser's timers and shows the boxes.
// It decides nothing about the drill: which key counts, where the focus goes, when a timer
// runs and what a box says are the form's.
'use strict';

// The boxes' icons by the words the program names them with, drawn as shapes (SVG paths in a
// 24-unit square): no font of the system's is needed for them.
const kMessageIcons = {
  critical: ['#c42b1c', 'circle', 'M7.5 7.5l9 9m0-9l-9 9', '#fff'],
  warning: ['#f0b400', 'triangle', 'M12 8v6m0 2.5v1.5', '#000'],
  information: ['#1f5fbf', 'circle', 'M12 10.5v7m0-11v1.5', '#fff'],
};

function messageIcon(name) {
  const [fill, shape, mark, ink] = kMessageIcons[name];
  const svg = (tag, attributes) => Object.entries(attributes).reduce((element, [key, value]) => {
    element.setAttribute(key, value);
    return element;
  }, document.createElementNS('http://www.w3.org/2000/svg', tag));
  const icon = svg('svg', { viewBox: '0 0 24 24', width: 24, height: 24 });
  icon.append(svg('path', { fill, d: shape === 'circle' ? 'M12 1a11 11 0 1 0 0.01 0z'
    : 'M12 1.5L23 22H1z' }), svg('path', { d: mark, stroke: ink, 'stroke-width': 2.5,
    'stroke-linecap': 'round', fill: 'none' }));
  return icon;
}

// A key's place on the keyboard (KeyboardEvent.code) as the Windows virtual-key code of that
// place on a US keyboard, which the form reads keys by.
const kKeyCodes = (() => {
  const codes = {
    Backspace: 8, Tab: 9, Enter: 13, NumpadEnter: 13, ShiftLeft: 16, ShiftRight: 16,
    ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18, Pause: 19, CapsLock: 20,
    Escape: 27, Space: 32, PageUp: 33, PageDown: 34, End: 35, Home: 36, ArrowLeft: 37,
    ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, PrintScreen: 44, Insert: 45, Delete: 46,
    MetaLeft: 91, MetaRight: 92, ContextMenu: 93, NumpadMultiply: 106, NumpadAdd: 107,
    NumpadSubtract: 109, NumpadDecimal: 110, NumpadDivide: 111, NumLock: 144,
    ScrollLock: 145, Semicolon: 186, Equal: 187, Comma: 188, Minus: 189, Period: 190,
    Slash: 191, Backquote: 192, BracketLeft: 219, Backslash: 220, BracketRight: 221,
    Quote: 222, IntlBackslash: 226,
  };
  for (let i = 0; i < 26; ++i) codes['Key' + String.fromCharCode(65 + i)] = 65 + i;
  for (let i = 0; i < 10; ++i) {
    codes['Digit' + i] = 48 + i;
    codes['Numpad' + i] = 96 + i;
  }
  for (let i = 1; i <= 24; ++i) codes['F' + i] = 111 + i;
  return codes;
})();

// A key as the form names it: a key that types a Latin letter is that letter wherever it lies
// (AZERTY's A is A, Dvorak's O is O), any other key the key at its place on a US keyboard (a
// Russian keyboard's ф is A, a French keyboard's & is 1).
function keyCodeOf(event) {
  if (/^[a-zA-Z]$/.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
  return kKeyCodes[event.code] ?? event.keyCode;
}

class PageFace {
  constructor(root, box) {
    this.root = root;
    this.box = box;
    this.controls = new Map();  // id -> { row, element, text }
    this.timers = new Map();
    this.boxes = new Map();  // id -> { dialog, closed, answer }, the innermost last
    this.lastBox = 0;
    this.ticks = [];         // timers' ticks for the wait of the box open
    this.waiting = null;     // the program's wait in a box: { id, resolve }
    this.focusOrder = [];
    this.measurer = document.createElement('canvas').getContext('2d');
    this.background = null;
  }

  // Font of a control as CSS writes it.
  font(row) {
    return `${row.bold ? 'bold ' : ''}${row.px}px "${row.family}", sans-serif`;
  }

  // The window and its background canvas, at the form's size.
  setWindow(width, height, caption, ok, cancel) {
    document.title = caption;
    this.root.setAttribute('aria-label', caption);
    this.box.querySelector('.box-ok').textContent = ok;
    this.box.querySelector('.box-cancel').textContent = cancel;
    this.root.style.width = `${width}px`;
    this.root.style.height = `${height}px`;
    const canvas = document.createElement('canvas');
    canvas.className = 'background';
    this.root.append(canvas);
    this.background = new BackgroundCanvas(canvas, width, height);
    this.size = { width, height };
    // Fitted in the frame that shows the new size: a resize may come before the browser has
    // its new device scale.
    addEventListener('resize', () => requestAnimationFrame(() => this.fit()));
    this.fit();
  }

  // The whole window scaled down to the viewport where it does not fit, its aspect kept (the
  // pictures are drawn for one pixel a pixel, so it never grows), and the background drawn
  // again at as many pixels as the screen shows it with: after a resize, a zoom, a move to
  // another screen.
  fit() {
    const margin = parseFloat(getComputedStyle(this.root).left) || 0;
    const { width, height } = this.size;
    const scale = Math.max(0.1, Math.min(1, (innerWidth - 2 * margin) / width,
                                         (innerHeight - 2 * margin) / height));
    this.root.style.transform = scale < 1 ? `scale(${scale})` : '';
    this.background.draw(scale * devicePixelRatio);
    if (this.resolution !== devicePixelRatio) {
      this.resolution = devicePixelRatio;
      matchMedia(`(resolution: ${devicePixelRatio}dppx)`)
        .addEventListener('change', () => this.fit(), { once: true });
    }
  }

  addControl(row) {
    const element = this.makeElement(row);
    element.id = row.name;
    element.classList.add('control');
    element.dataset.name = row.name;
    Object.assign(element.style, {
      left: `${row.x}px`, top: `${row.y}px`, width: `${row.width}px`,
      height: `${row.height}px`, font: this.font(row), textAlign: row.align,
    });
    if (row.colour >= 0) element.style.color = `#${row.colour.toString(16).padStart(6, '0')}`;
    if (!row.visible) element.classList.add('hidden');
    const parent = row.inFrame ? this.frame : this.root;
    parent.append(element);
    this.controls.set(row.id, { row, element, text: '' });
  }

  makeElement(row) {
    switch (row.kind) {
      case 'keybox': {
        // Not a text field: nothing is typed into it, and no input method composes there.
        const box = document.createElement('div');
        box.className = 'keybox';
        box.setAttribute('role', 'textbox');
        box.tabIndex = -1;
        return box;
      }
      case 'picture': {
        const canvas = document.createElement('canvas');
        canvas.className = 'picture';
        canvas.setAttribute('role', 'img');
        canvas.width = 0;
        canvas.height = 0;
        return canvas;
      }
      case 'list': {
        const list = document.createElement('select');
        list.className = 'list';
        list.tabIndex = -1;
        return list;
      }
      case 'button': {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'button';
        button.tabIndex = -1;
        button.addEventListener('click', () => Module._web_clicked(row.id));
        return button;
      }
      case 'frame': {
        const frame = document.createElement('div');
        frame.className = 'frame';
        frame.setAttribute('role', 'group');
        const title = document.createElement('span');
        title.className = 'frame-title';
        title.id = `${row.name}-title`;
        frame.setAttribute('aria-labelledby', title.id);
        frame.append(title);
        this.frame = frame;
        return frame;
      }
      default: {
        const label = document.createElement('div');
        label.className = 'label';
        return label;
      }
    }
  }

  element(id) { return this.controls.get(id).element; }

  // What a screen reader says of a control beside its role and text: its name where it has no
  // text of its own, a description, and whether its changes are read out as they come.
  nameControl(id, name, description, announced) {
    const element = this.element(id);
    if (name) element.setAttribute('aria-label', name);
    if (description) {
      const words = document.createElement('span');
      words.id = `${element.id}-description`;
      words.hidden = true;
      words.textContent = description;
      element.after(words);
      element.setAttribute('aria-describedby', words.id);
    }
    if (announced) {
      element.setAttribute('aria-live', 'polite');
      element.setAttribute('aria-atomic', 'true');
    }
  }

  addListItem(text) {
    const list = [...this.controls.values()].find((c) => c.row.kind === 'list').element;
    list.append(new Option(text));
    list.selectedIndex = -1;  // the list starts with nothing chosen
  }

  setFocusOrder(id, place) {
    this.focusOrder[place] = id;
    this.element(id).tabIndex = place + 1;
  }

  measure(id, text) { return this.measurerFor(id).measureText(text).width; }

  // A label is measured piece by piece; its font is parsed once.
  measurerFor(id) {
    const font = this.font(this.controls.get(id).row);
    if (this.measuredFont !== font) {
      this.measurer.font = font;
      this.measuredFont = font;
    }
    return this.measurer;
  }

  // The face's ascent and descent as this engine lays its text out.
  fontBox(id) {
    const m = this.measurerFor(id).measureText('');
    return [m.fontBoundingBoxAscent, m.fontBoundingBoxDescent];
  }

  lineHeight(id) { return this.fontBox(id).reduce((a, b) => a + b); }

  // A label's lines, each with its baseline where the form puts it: a line box of no height
  // has its baseline half the ascent less the descent below its top.
  setLines(id, lines, baseline, step) {
    const control = this.controls.get(id);
    control.text = lines.join('\n');
    const [ascent, descent] = this.fontBox(id);
    control.element.replaceChildren(...lines.map((text, i) => {
      const line = document.createElement('div');
      line.className = 'line';
      line.textContent = text;
      line.style.top = `${baseline + i * step - (ascent - descent) / 2}px`;
      return line;
    }));
  }

  setText(id, text) {
    const control = this.controls.get(id);
    control.text = text;
    switch (control.row.kind) {
      case 'frame': control.element.firstChild.textContent = text; break;
      case 'keybox': case 'list': break;
      default: control.element.textContent = text;
    }
  }

  setEnabled(id, enabled) {
    const element = this.element(id);
    if ('disabled' in element) element.disabled = !enabled;
    element.setAttribute('aria-disabled', String(!enabled));
  }

  setVisible(id, visible) { this.element(id).classList.toggle('hidden', !visible); }

  setPicture(id, rgba, width, height) {
    const canvas = this.element(id);
    canvas.width = width;
    canvas.height = height;
    if (rgba) {
      canvas.getContext('2d').putImageData(
        new ImageData(rgba, width, height), 0, 0);
    }
  }

  // As the mouse would click it, once the program's call that asks for it has returned: the
  // click runs the program again, and its stack cannot be put aside from inside another call
  // (a click that opens a box waits in it).
  click(id) { queueMicrotask(() => this.element(id).click()); }

  listIndex() {
    return [...this.controls.values()].find((c) => c.row.kind === 'list').element
      .selectedIndex;
  }

  focused() {
    for (const [id, control] of this.controls) {
      if (control.element === document.activeElement) return id;
    }
    return -1;
  }

  focus(id) { this.element(id).focus({ preventScroll: true }); }

  closePopups() {
    // The page can close a list's drop-down only by taking the focus from it.
    const active = document.activeElement;
    if (active && active.tagName === 'SELECT') active.blur();
  }

  startTimer(id, period) {
    this.stopTimer(id);
    this.timers.set(id, setInterval(() => this.tick(id), period));
  }

  stopTimer(id) {
    clearInterval(this.timers.get(id));
    this.timers.delete(id);
  }

  // A tick goes to the program at once, unless it waits in a box: then to that wait, which
  // runs it inside, as a desktop's modal loop would, so that a box it opens shows on top.
  tick(id) {
    if (this.boxes.size === 0) {
      Module._web_timer(id);
      return;
    }
    if (!this.ticks.includes(id)) this.ticks.push(id);
    this.wake();
  }

  // A box over the window and any box under it, modal in the page, made from the page's
  // pattern (#box); gives its id for the program's wait.
  openBox({ text, icon, title, input }) {
    const dialog = this.box.cloneNode(true);
    dialog.removeAttribute('id');
    const part = (name) => dialog.querySelector(`.box-${name}`);
    // Named by its title and described by its text; a warning or an error is an alert.
    const id = this.lastBox + 1;
    const alert = icon === 'critical' || icon === 'warning';
    dialog.setAttribute('role', alert ? 'alertdialog' : 'dialog');
    for (const [name, relation] of [['title', 'labelledby'], ['text', 'describedby']]) {
      part(name).id = `box-${id}-${name}`;
      dialog.setAttribute(`aria-${relation}`, part(name).id);
    }
    part('input').setAttribute('aria-labelledby', part('text').id);
    part('title').textContent = title;
    part('text').textContent = text;
    if (icon) part('icon').append(messageIcon(icon));
    const field = part('input');
    field.classList.toggle('hidden', !input);
    part('cancel').classList.toggle('hidden', !input);
    const box = { dialog, closed: false, answer: null };
    const finish = (answer) => {
      if (box.closed) return;
      Object.assign(box, { closed: true, answer });
      dialog.close();
      dialog.remove();
      const open = [...this.boxes.values()].some((b) => !b.closed);
      document.body.dataset.box = open ? 'open' : '';
      this.wake();
    };
    part('ok').onclick = () => finish(input ? field.value : null);
    part('cancel').onclick = () => finish(input ? '' : null);
    dialog.oncancel = (event) => { event.preventDefault(); finish(input ? '' : null); };
    // Enter takes the text as the OK button would, unless the form dropped the key.
    field.onkeydown = (event) => {
      if (event.key === 'Enter' && !event.isComposing && !event.defaultPrevented) {
        finish(field.value);
      }
    };
    for (const type of ['keydown', 'keypress', 'keyup']) {
      dialog.addEventListener(type, (event) => this.boxKey(event), true);
    }
    this.boxes.set(this.lastBox = id, box);
    document.body.append(dialog);
    document.body.dataset.box = 'open';
    dialog.showModal();
    (input ? field : part('ok')).focus();
    return this.lastBox;
  }

  // What the program waiting in the box hears next: a tick (its timer) or -1, closed.
  nextInBox(id) {
    return new Promise((resolve) => {
      this.waiting = { id, resolve };
      this.wake();
    });
  }

  wake() {
    const waiting = this.waiting;
    if (!waiting || (this.ticks.length === 0 && !this.boxes.get(waiting.id).closed)) return;
    this.waiting = null;
    waiting.resolve(this.ticks.length > 0 ? this.ticks.shift() : -1);
  }

  takeAnswer(id) {
    const { answer } = this.boxes.get(id);
    this.boxes.delete(id);
    return answer;
  }

  // The program has ended: a page cannot close itself, so the window stays as it was and
  // takes nothing more.
  end() {
    for (const id of [...this.timers.keys()]) this.stopTimer(id);
    this.root.classList.add('ended');
    this.root.inert = true;
    document.body.dataset.state = 'ended';
  }

  // Every key to a control of the window goes to the form before the page acts on it: down,
  // up, and the character the browser sends after a key going down (keypress), as a repeat
  // of it. A key the form uses does nothing more: F12 opens no tools, Space scrolls nothing.
  windowKey(event) {
    const at = this.focused();
    if (at < 0) return;
    const code = keyCodeOf(event);
    const passedOn = event.type === 'keyup'
      ? Module._web_key_up(at, code)
      : Module._web_key_down(at, code, event.shiftKey, event.ctrlKey, event.altKey,
                             event.repeat || event.type === 'keypress');
    // A key that opened a box was used, whatever the call put aside in it returned.
    if (passedOn !== 1 || this.boxes.size > 0) event.preventDefault();
  }

  // A key in the box on top: the form keeps a key that went down elsewhere from it.
  boxKey(event) {
    const code = keyCodeOf(event);
    const passedOn = event.type === 'keyup'
      ? Module._web_box_key_up(code)
      : Module._web_box_key_down(code, event.shiftKey, event.ctrlKey, event.altKey,
                                 event.repeat || event.type === 'keypress');
    if (passedOn !== 1) {
      event.preventDefault();
    } else if (event.type === 'keydown' && code === 13 && event.target.tagName !== 'INPUT') {
      // Enter presses the button with the focus, or OK, as a desktop box's default button
      // would, in every engine (Firefox presses none on a WebDriver's Enter).
      event.preventDefault();
      const button = event.target.closest('button') ?? event.currentTarget.querySelector('.box-ok');
      button.click();
    }
  }

  async start() {
    // The stages of the start, for the benchmark's breakdown (User Timing; nothing leaves).
    performance.mark('drill-runtime');
    const lines = (pointer) => UTF8ToString(Module[pointer]()).split('\n').filter(Boolean);
    const faces = lines('_web_face_files').map((line) => line.split('\t'));
    // The pictures are in the program's file system already (cangjie-drill.data).
    const fonts = faces.map(async ([family, file]) => {
      const font = new FontFace(family, `url(faces/${encodeURIComponent(file)})`);
      document.fonts.add(await font.load());
    });
    await Promise.all(fonts).catch((error) => failed(`${error}`));
    performance.mark('drill-faces');
    for (const type of ['keydown', 'keypress', 'keyup']) {
      this.root.addEventListener(type, (event) => this.windowKey(event), true);
    }
    Module._web_start();
    performance.mark('drill-built');
    if (Module._web_ended() === 1 || document.body.dataset.state === 'failed') return;
    this.root.classList.remove('loading');
    this.root.removeAttribute('aria-busy');
    // The first control of the focus order has the focus when the window opens.
    this.focus(this.focusOrder[0]);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      performance.mark('drill-painted');
      document.body.dataset.state = 'ready';
      // Kept for drills with no connection once it has started whole, never from a copy
      // that cannot start (served over HTTPS or from this computer only).
      navigator.serviceWorker?.register('sw.js').catch(() => {});
    }));
  }
}

// The background canvas, sized in device pixels for a sharp picture on any screen: its
// figures are kept, to be drawn again whenever the screen's pixels per window pixel change.
class BackgroundCanvas {
  constructor(canvas, width, height) {
    Object.assign(this, { canvas, width, height, figures: [], scale: 0 });
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    this.context = canvas.getContext('2d');
  }

  draw(scale) {
    if (scale === this.scale) return;
    this.scale = scale;
    this.canvas.width = Math.round(this.width * scale);
    this.canvas.height = Math.round(this.height * scale);
    const c = this.context;
    c.setTransform(scale, 0, 0, scale, 0, 0);
    c.lineCap = 'round';
    c.lineJoin = 'round';
    for (const figure of this.figures) figure(c);
  }

  add(figure) {
    this.figures.push(figure);
    if (this.scale) figure(this.context);
  }

  static colour(rgb) { return `#${rgb.toString(16).padStart(6, '0')}`; }

  fillRect(x, y, width, height, rgb) {
    this.add((c) => {
      c.fillStyle = BackgroundCanvas.colour(rgb);
      c.fillRect(x, y, width, height);
    });
  }

  fillCircle(x, y, radius, rgb) {
    this.add((c) => {
      c.fillStyle = BackgroundCanvas.colour(rgb);
      c.beginPath();
      c.arc(x, y, radius, 0, 2 * Math.PI);
      c.fill();
    });
  }

  path(points, closed, width, rgb) {
    const xy = Array.from(points);  // a copy: the program's memory is reused
    this.add((c) => BackgroundCanvas.stroke(c, xy, closed, width, rgb));
  }

  static stroke(c, xy, closed, width, rgb) {
    c.beginPath();
    c.moveTo(xy[0], xy[1]);
    for (let i = 2; i < xy.length; i += 2) c.lineTo(xy[i], xy[i + 1]);
    if (closed) {
      c.closePath();
      c.fillStyle = BackgroundCanvas.colour(rgb);
      c.fill();
    } else {
      c.lineWidth = width;
      c.strokeStyle = BackgroundCanvas.colour(rgb);
      c.stroke();
    }
  }
}

const CangjieFace = new PageFace(document.getElementById('Form1'),
                                 document.getElementById('box'));

// What went wrong before the window could open, in Chinese and in English, with what to do.
const kFailures = {
  file: () => [
    '這個網頁是直接從磁碟開啟的（file://），瀏覽器不讓它載入程式。請用網頁伺服器開啟這個資料夾：' +
    '在資料夾裡執行 python3 -m http.server 8000，再開啟 http://127.0.0.1:8000/（見 README.txt）。',
    'The page was opened straight from the disk (file://), where the browser lets it load no ' +
    'program. Serve its folder instead: run python3 -m http.server 8000 in it and open ' +
    'http://127.0.0.1:8000/ (see README.txt).'],
  missing: (file) => [
    `找不到 ${file}。請把 zip 檔整個重新解壓縮（或把整個資料夾重新放上伺服器），再重新載入。`,
    `${file} is missing. Unpack the whole zip again (or put the whole folder on the server ` +
    'again), then reload the page.'],
  damaged: (file, got, size) => [
    `${file} 不完整或已損壞（${got} 位元組，應為 ${size}）。請把 zip 檔整個重新解壓縮` +
    '（或把整個資料夾重新放上伺服器），再重新載入。',
    `${file} is damaged: ${got} bytes, not ${size}. Unpack the whole zip again (or put the ` +
    'whole folder on the server again), then reload the page.'],
  other: (detail) => [
    `練習無法開始（${detail}）。請重新載入；若仍不行，請把 zip 檔整個重新解壓縮。`,
    `The drill could not start (${detail}). Reload the page; if that does not help, unpack ` +
    'the whole zip again.'],
};

// The start failed: the page says why, having checked every file of the site against the size
// the build gave it (index.html's #site-files), and the window stays hidden.
async function failed(detail) {
  const state = document.body.dataset;
  if (state.state === 'ready' || state.state === 'failed') return;
  state.state = 'failed';
  let words = kFailures.other(detail);
  if (location.protocol === 'file:') {
    words = kFailures.file();
  } else {
    const sizes = JSON.parse(document.getElementById('site-files').textContent);
    const size = (file) => fetch(file, { cache: 'no-store' })
      .then((r) => (r.ok ? r.arrayBuffer().then((b) => b.byteLength) : -1), () => -1);
    const got = await Promise.all(Object.keys(sizes).map(size));
    const wrong = Object.keys(sizes).findIndex((file, i) => got[i] !== sizes[file]);
    if (wrong >= 0) {
      const file = Object.keys(sizes)[wrong];
      words = got[wrong] < 0 ? kFailures.missing(file)
        : kFailures.damaged(file, got[wrong], sizes[file]);
    }
  }
  const notice = document.getElementById('failure');
  notice.replaceChildren(...words.map((text, i) => Object.assign(document.createElement('p'),
    { lang: i === 0 ? 'zh-Hant' : 'en', textContent: text })));
  notice.hidden = false;
}
addEventListener('error', (event) => failed(event.message));
addEventListener('unhandledrejection', (event) => failed(`${event.reason}`));
if (location.protocol === 'file:') failed('file://');

// emscripten's module reads this object when its script (cangjie-drill.js, after this one)
// runs.
var Module = {
  onRuntimeInitialized() {
    CangjieFace.start().catch((error) => failed(`${error}`));
  },
  onAbort: (what) => failed(`${what}`),
};
