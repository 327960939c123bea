// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture box of the form: a picture file stretched to the box, proportions not kept.
#pragma once

#include <windows.h>

#include <string>

#include "win32/gdi_handles.h"

namespace winface {

class PictureBox {
public:
    // Reads the file afresh, decodes it with the bitmap library and fits it to the box's
    // size in device pixels. False, and the box empty, when the file is missing, not a file
    // on a disk, too large or refused by the library.
    bool load(const std::wstring& path, SIZE deviceSize);
    // Fits the picture again for a new size (a new DPI), from its file.
    void refit(SIZE deviceSize);
    void clear();

    bool hasPicture() const { return fitted_ != nullptr; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Draws the picture with its top left at the point, if it has one and is visible.
    void paint(HDC dc, POINT topLeft) const;

private:
    std::wstring path_;
    UniqueBitmap fitted_;
    SIZE size_{};
    bool visible_ = true;
};

}  // namespace winface
