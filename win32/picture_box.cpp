// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/picture_box.h"

namespace winface {
namespace {

// The file as a bitmap of the box's size, or nothing.
UniqueBitmap fittedPicture(const std::wstring& path, SIZE size) {
    const UniqueBitmap source(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (source == nullptr || size.cx <= 0 || size.cy <= 0) return nullptr;
    BITMAP info{};
    GetObjectW(source.get(), sizeof info, &info);

    HDC const screen = GetDC(nullptr);
    UniqueBitmap fitted(CreateCompatibleBitmap(screen, size.cx, size.cy));
    const UniqueMemoryDc from(CreateCompatibleDC(screen));
    const UniqueMemoryDc to(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (fitted == nullptr || from == nullptr || to == nullptr) return nullptr;
    {
        const Selection sourceSelected(from.get(), source.get());
        const Selection fittedSelected(to.get(), fitted.get());
        SetStretchBltMode(to.get(), HALFTONE);
        SetBrushOrgEx(to.get(), 0, 0, nullptr);
        StretchBlt(to.get(), 0, 0, size.cx, size.cy, from.get(), 0, 0, info.bmWidth, info.bmHeight,
                   SRCCOPY);
    }
    return fitted;
}

}  // namespace

bool PictureBox::load(const std::wstring& path, SIZE deviceSize) {
    // The old picture goes before the new one is read: one picture held at a time.
    clear();
    fitted_ = fittedPicture(path, deviceSize);
    if (fitted_ == nullptr) return false;
    path_ = path;
    size_ = deviceSize;
    return true;
}

void PictureBox::refit(SIZE deviceSize) {
    if (fitted_ == nullptr) return;
    const std::wstring path = path_;
    load(path, deviceSize);
}

void PictureBox::clear() {
    fitted_.reset();
    path_.clear();
    size_ = {};
}

void PictureBox::paint(HDC dc, POINT topLeft) const {
    if (!visible_ || fitted_ == nullptr) return;
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const Selection selected(source.get(), fitted_.get());
    BitBlt(dc, topLeft.x, topLeft.y, size_.cx, size_.cy, source.get(), 0, 0, SRCCOPY);
}

}  // namespace winface
