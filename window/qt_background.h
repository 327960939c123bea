// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's background drawn with Qt, once, into a pixmap the window then only copies.
#pragma once

#include <QPixmap>

namespace window {

// The whole background at the given device pixel ratio.
QPixmap drawnBackground(qreal devicePixelRatio);

}  // namespace window
