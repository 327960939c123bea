// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture box of the form: a picture stretched to the box, proportions not kept.
#pragma once

#include <windows.h>

#include "bitmap/bitmap_pixels.h"
#include "win32/gdi_handles.h"

namespace winface {

// The picture's pixels as a native image of their own size, or nothing when the system
// cannot make one.
UniqueBitmap nativeImage(const bitmap::Picture& picture);

class PictureBox {
public:
    // Shows the picture fitted to the box's size in device pixels, or nothing for none.
    void set(const bitmap::Picture* picture, SIZE deviceSize);
    // Fits the picture again for a new size (a new DPI).
    void fit(SIZE deviceSize);

    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Draws the picture with its top left at the point, if it has one and is visible.
    void paint(HDC dc, POINT topLeft) const;

private:
    UniqueBitmap native_;  // the picture at its own size, kept to fit it again
    UniqueBitmap fitted_;
    SIZE size_{};
    bool visible_ = true;
};

}  // namespace winface
