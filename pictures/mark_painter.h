// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the two feedback marks as ink coverage: a circle for correct, a cross for wrong.
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

namespace pictures {

enum class Mark { Correct, Incorrect };

// Ink coverage (Format_Alpha8: 0 paper, 255 ink) of the mark, centred in size.
QImage paintMark(Mark mark, QSize size);

// The ink each mark is printed in: green for correct, red for wrong.
QRgb markInk(Mark mark);

}  // namespace pictures
