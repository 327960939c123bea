// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's background drawn with Qt: straight onto the window, or once into a pixmap of
// a part of it that is repainted often.
#pragma once

#include <QPixmap>
#include <QRect>

class QPainter;

namespace window {

// The whole background; the painter's clip says where it lands.
void paintBackground(QPainter& painter);

// The part of the background in `part` (window coordinates) at the device pixel ratio.
QPixmap drawnBackground(QRect part, qreal devicePixelRatio);

}  // namespace window
