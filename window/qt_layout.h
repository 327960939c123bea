// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's plain layout types as Qt's, for the Qt face and the Qt-drawn pictures.
#pragma once

#include <QRect>
#include <QSize>

#include "layout/geometry.h"

namespace window {

constexpr QSize toQSize(layout::Size size) { return {size.width, size.height}; }

constexpr QRect toQRect(layout::Rect rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}

}  // namespace window
