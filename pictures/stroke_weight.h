// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How heavy the strokes of a drawing are: what a reader sees as the weight of the pen.
#pragma once

#include <QImage>
#include <QRect>

namespace pictures {

// The stroke weight of the ink in area of an 8-bit image (pixel value or palette index = ink
// coverage, 0 to 255; a pixel with at least `least` is ink), in pixels: twice the distance
// from a stroke's middle line to its edge, the median over all middle lines. Joins and dots
// make a few middle points wider than the stroke; the median ignores them. 0 without ink.
double strokeWeight(const QImage& coverage, const QRect& area, int least);

}  // namespace pictures
