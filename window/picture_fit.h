// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a loaded picture is fitted to the box that shows it.
#pragma once

#include <QImage>
#include <QSize>

namespace window {

// The pictures are drawn at twice the size of their boxes, to stay sharp on 2x screens. On
// a 1x screen the label would smooth-scale each new prompt when it first paints it, most of
// what a key costs. That smooth scale of an exact half is the average of each 2 x 2 block,
// done here in one pass straight from the palette: an 8-bit palette picture of twice
// `size` (the box in device pixels) comes back at `size`; any other picture is returned as
// it is, for the label to scale. The fitted picture lives in the given picture's buffer:
// hand it over (std::move) and no second buffer is made.
QImage fittedToBox(QImage picture, QSize size);

}  // namespace window
