// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Sizes and rectangles of the form in plain C++, so that every face (Qt, Win32) and the
// build tools share one layout and each converts to its toolkit's types.
#pragma once

namespace layout {

// A width and height in device-independent pixels.
struct Size {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// A control's place in device-independent pixels: its left and top edges relative to its
// container, its width and height.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }   // one past the last column
    constexpr int bottom() const { return top + height; }  // one past the last row
    constexpr Size size() const { return {width, height}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace layout
