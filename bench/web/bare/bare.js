// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

'use strict';
const canvas = document.querySelector('canvas');
const context = canvas.getContext('2d');
const pictures = ['one.bmp', 'two.bmp'].map((file) => {
  const picture = new Image();
  picture.src = file;
  return picture;
});
let shown = 0;
const draw = () => context.drawImage(pictures[shown], 0, 0, canvas.width, canvas.height);
Promise.all(pictures.map((picture) => picture.decode())).then(() => {
  draw();
  document.addEventListener('keydown', () => {
    shown = 1 - shown;
    draw();
  });
  requestAnimationFrame(() => requestAnimationFrame(() => {
    performance.mark('painted');
    document.body.dataset.state = 'ready';
  }));
});
