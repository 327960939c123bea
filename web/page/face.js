// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's half of the browser face. It draws what the form asks (through PagePlatform in
// C++), names the browser's events for it, runs the browser's timers and shows the boxes.
// It decides nothing about the drill: which key counts, where the focus goes, when a timer
// runs and what a box says are the form's.
'use strict';

// The form's kinds of control and faces, in the order of their enums (form/form_controls.h).
const Kind = Object.freeze({ KeyBox: 0, Picture: 1, Label: 2, List: 3, Button: 4, Frame: 5 });
const FaceIndex = Object.freeze({ Ming: 0, Kai: 1, Banner: 2, Toolkit: 3 });
const Align = ['left', 'center', 'right'];
const MessageIcon = { 16: '\u2716', 48: '\u26a0', 64: '\u2139' };
const kPointsToPixels = 96 / 72;

// A key by its place on the keyboard (KeyboardEvent.code) as the Windows virtual-key code
// of that place on a US keyboard, which the form reads: a letter key is its Latin letter
// whatever the layout in use.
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

class PageFace {
  constructor(root, box) {
    this.root = root;
    this.box = box;
    this.controls = new Map();  // id -> { row, element, text }
    this.families = [];         // by the form's Face
    this.timers = new Map();
    this.boxes = Promise.resolve();
    this.boxesShown = 0;
    this.focusOrder = [];
    this.buttons = { ok: '', cancel: '' };
    this.heldKeyUps = new Set();
    this.measurer = document.createElement('canvas').getContext('2d');
    this.background = null;
  }

  // Font of a control as CSS writes it.
  font(row) {
    const face = row.face === FaceIndex.Toolkit ? FaceIndex.Ming : row.face;
    const px = row.points * kPointsToPixels;
    return `${row.bold ? 'bold ' : ''}${px}px "${this.families[face]}", sans-serif`;
  }

  // The window and its background canvas, at the form's size.
  setWindow(width, height, caption, ok, cancel) {
    document.title = caption;
    this.buttons = { ok, cancel };
    this.box.querySelector('.box-ok').textContent = ok;
    this.box.querySelector('.box-cancel').textContent = cancel;
    this.root.style.width = `${width}px`;
    this.root.style.height = `${height}px`;
    const canvas = document.createElement('canvas');
    canvas.className = 'background';
    this.root.append(canvas);
    this.background = new BackgroundCanvas(canvas, width, height);
  }

  addControl(row) {
    const element = this.makeElement(row);
    element.id = row.name;
    element.classList.add('control');
    element.dataset.name = row.name;
    Object.assign(element.style, {
      left: `${row.x}px`, top: `${row.y}px`, width: `${row.width}px`,
      height: `${row.height}px`, font: this.font(row), textAlign: Align[row.align],
    });
    if (row.colour >= 0) element.style.color = `#${row.colour.toString(16).padStart(6, '0')}`;
    if (row.lineStep > 0) element.style.lineHeight = `${row.lineStep}em`;
    if (!row.visible) element.classList.add('hidden');
    const parent = row.inFrame ? this.frame : this.root;
    parent.append(element);
    this.controls.set(row.id, { row, element, text: '' });
  }

  makeElement(row) {
    switch (row.kind) {
      case Kind.KeyBox: {
        // Not a text field: nothing is typed into it, and no input method composes there.
        const box = document.createElement('div');
        box.className = 'keybox';
        box.tabIndex = -1;
        box.addEventListener('keydown', (event) => this.keyDown(event));
        return box;
      }
      case Kind.Picture: {
        const canvas = document.createElement('canvas');
        canvas.className = 'picture';
        canvas.width = 0;
        canvas.height = 0;
        return canvas;
      }
      case Kind.List: {
        const list = document.createElement('select');
        list.className = 'list';
        list.tabIndex = -1;
        return list;
      }
      case Kind.Button: {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'button';
        button.tabIndex = -1;
        button.addEventListener('click', () => this.call('_web_clicked', row.id));
        return button;
      }
      case Kind.Frame: {
        const frame = document.createElement('div');
        frame.className = 'frame';
        const title = document.createElement('span');
        title.className = 'frame-title';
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

  addListItem(text) {
    const list = [...this.controls.values()].find((c) => c.row.kind === Kind.List).element;
    list.append(new Option(text));
    list.selectedIndex = -1;  // the list starts with nothing chosen
  }

  setFocusOrder(id, place) {
    this.focusOrder[place] = id;
    this.element(id).tabIndex = place + 1;
  }

  measure(id, text) {
    // A label is measured piece by piece; its font is parsed once.
    const font = this.font(this.controls.get(id).row);
    if (this.measuredFont !== font) {
      this.measurer.font = font;
      this.measuredFont = font;
    }
    return this.measurer.measureText(text).width;
  }

  setText(id, text) {
    const control = this.controls.get(id);
    control.text = text;
    switch (control.row.kind) {
      case Kind.Frame: control.element.firstChild.textContent = text; break;
      case Kind.KeyBox: control.element.setAttribute('aria-label', text); break;
      case Kind.List: break;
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

  listIndex() {
    return [...this.controls.values()].find((c) => c.row.kind === Kind.List).element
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
    this.timers.set(id, setInterval(() => this.call('_web_timer', id), period));
  }

  stopTimer(id) {
    clearInterval(this.timers.get(id));
    this.timers.delete(id);
  }

  // A box over the window, modal in the page; a box asked for while one shows comes after it.
  // Resolves with the text typed (input box), or with null once closed.
  showBox({ text, style = 0, title, input = false }) {
    const shown = this.boxes.then(() => new Promise((resolve) => {
      const box = this.box;
      box.querySelector('.box-title').textContent = title;
      box.querySelector('.box-text').textContent = text;
      box.querySelector('.box-icon').textContent = MessageIcon[style] || '';
      const field = box.querySelector('.box-input');
      const ok = box.querySelector('.box-ok');
      const cancel = box.querySelector('.box-cancel');
      field.value = '';
      field.classList.toggle('hidden', !input);
      cancel.classList.toggle('hidden', !input);
      ok.textContent = this.buttons.ok;
      cancel.textContent = this.buttons.cancel;
      const finish = (answer) => {
        ok.onclick = cancel.onclick = field.onkeydown = box.oncancel = null;
        box.close();
        --this.boxesShown;
        document.body.dataset.box = this.boxesShown > 0 ? 'open' : '';
        resolve(answer);
      };
      ok.onclick = () => finish(input ? field.value : null);
      cancel.onclick = () => finish(input ? '' : null);
      box.oncancel = (event) => { event.preventDefault(); finish(input ? '' : null); };
      field.onkeydown = (event) => {
        if (event.key === 'Enter' && !event.isComposing) finish(field.value);
      };
      ++this.boxesShown;
      document.body.dataset.box = 'open';
      box.showModal();
      (input ? field : ok).focus();
    }));
    this.boxes = shown;
    return shown;
  }

  messageBox(text, style, title) { return this.showBox({ text, style, title }); }
  inputBox(text, title) { return this.showBox({ text, title, input: true }); }

  // The program has ended: a page cannot close itself, so the window stays as it was and
  // takes nothing more.
  end() {
    for (const id of [...this.timers.keys()]) this.stopTimer(id);
    this.root.classList.add('ended');
    this.root.inert = true;
    document.body.dataset.state = 'ended';
  }

  // Calls the program; once it has ended, the form itself lets nothing more through.
  call(name, ...args) { return Module[name](...args); }

  keyDown(event) {
    const code = kKeyCodes[event.code] ?? event.keyCode;
    const shift = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    const boxesBefore = this.boxesShown;
    const passedOn = this.call('_web_key_down', code, shift, event.repeat ? 1 : 0) === 1;
    // A key the form took does nothing else: F12 opens no tools, Space scrolls nothing. A
    // key that opened a box was taken, whatever the waiting call returned.
    if (!passedOn || this.boxesShown !== boxesBefore) event.preventDefault();
  }

  // From Start to the first tick the form drops every key to the window's controls; the
  // key's release goes with it, or a button would take Space's release as a click.
  holdKeys() {
    this.root.addEventListener('keydown', (event) => {
      if (this.call('_web_holds_keys') !== 1) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      this.heldKeyUps.add(event.code);
    }, true);
    this.root.addEventListener('keyup', (event) => {
      if (!this.heldKeyUps.delete(event.code)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
    }, true);
  }

  async start() {
    // The stages of the start, for the benchmark's breakdown (User Timing; nothing leaves).
    performance.mark('drill-runtime');
    const lines = (pointer) => UTF8ToString(Module[pointer]()).split('\n').filter(Boolean);
    const faces = lines('_web_face_files').map((line) => line.split('\t'));
    this.families = faces.map(([family]) => family);
    // The pictures are in the program's file system already (cangjie-drill.data).
    const fonts = faces.map(async ([family, file]) => {
      const font = new FontFace(family, `url(faces/${encodeURIComponent(file)})`);
      document.fonts.add(await font.load());
    });
    await Promise.all(fonts);
    performance.mark('drill-faces');
    this.holdKeys();
    Module._web_start();
    performance.mark('drill-built');
    if (Module._web_ended() === 1) return;
    this.root.classList.remove('loading');
    this.root.removeAttribute('aria-busy');
    // The first control of the focus order has the focus when the window opens.
    this.focus(this.focusOrder[0]);
    requestAnimationFrame(() => requestAnimationFrame(() => {
      performance.mark('drill-painted');
      document.body.dataset.state = 'ready';
    }));
  }
}

// The background canvas, sized in device pixels for a sharp picture on any screen.
class BackgroundCanvas {
  constructor(canvas, width, height) {
    const scale = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * scale);
    canvas.height = Math.round(height * scale);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    this.context = canvas.getContext('2d');
    this.context.scale(scale, scale);
    this.context.lineCap = 'round';
    this.context.lineJoin = 'round';
  }

  static colour(rgb) { return `#${rgb.toString(16).padStart(6, '0')}`; }

  fillRect(x, y, width, height, rgb) {
    this.context.fillStyle = BackgroundCanvas.colour(rgb);
    this.context.fillRect(x, y, width, height);
  }

  fillCircle(x, y, radius, rgb) {
    this.context.fillStyle = BackgroundCanvas.colour(rgb);
    this.context.beginPath();
    this.context.arc(x, y, radius, 0, 2 * Math.PI);
    this.context.fill();
  }

  path(xy, closed, width, rgb) {
    const c = this.context;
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

// emscripten's module reads this object when its script (cangjie-drill.js, after this one)
// runs.
var Module = {
  onRuntimeInitialized() {
    CangjieFace.start().catch((error) => console.error(error));
  },
};
