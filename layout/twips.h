// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Twips, the layout unit of the window: 1/1440 inch, 15 to a pixel at 96 dpi.
#pragma once

#include "layout/geometry.h"

namespace layout {

inline constexpr int kTwipsPerPixel = 15;

// Twips to device-independent pixels, so that the layout scales on HiDPI screens.
constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }

// A control's rectangle given as Left, Top, Width, Height in twips.
constexpr Rect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Font sizes are given in points for a 96 dpi screen; as pixel sizes they keep their
// proportion to the twip layout whatever DPI the desktop reports.
constexpr int pointsToPixels(double points) { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }

}  // namespace layout
