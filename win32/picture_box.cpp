// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/picture_box.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace winface {

UniqueBitmap nativeImage(const bitmap::Picture& picture) {
    const bitmap::Header& header = picture.header;
    if (header.width <= 0 || header.height <= 0) return nullptr;
    // A top-down 32-bit DIB: each pixel is a 32-bit DIB's blue, green, red and spare byte,
    // which is an Argb in memory.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = header.width;
    info.bmiHeader.biHeight = -header.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap image(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (image == nullptr || bits == nullptr) return nullptr;
    const std::size_t count = std::size_t(header.width) * std::size_t(header.height);
    auto* const out = static_cast<bitmap::Argb*>(bits);
    if (header.indexed()) {
        // Every index has its palette entry (the decoder fills the palette to its depth).
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t index = picture.pixels[i];
            out[i] = index < picture.palette.size() ? picture.palette[index] : 0xff000000;
        }
    } else {
        std::memcpy(out, picture.pixels.data(), count * sizeof(bitmap::Argb));
    }
    return image;
}

void PictureBox::set(const bitmap::Picture* picture, SIZE deviceSize) {
    // The old picture goes first: one picture held at a time.
    fitted_.reset();
    native_.reset();
    if (picture != nullptr) native_ = nativeImage(*picture);
    fit(deviceSize);
}

void PictureBox::fit(SIZE deviceSize) {
    fitted_.reset();
    size_ = deviceSize;
    if (native_ == nullptr || size_.cx <= 0 || size_.cy <= 0) return;
    BITMAP own{};
    GetObjectW(native_.get(), sizeof own, &own);
    HDC const screen = GetDC(nullptr);
    UniqueBitmap fitted(CreateCompatibleBitmap(screen, size_.cx, size_.cy));
    const UniqueMemoryDc to(CreateCompatibleDC(screen));
    const UniqueMemoryDc from(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (fitted == nullptr || to == nullptr || from == nullptr) return;
    {
        const Selection fittedSelected(to.get(), fitted.get());
        const Selection nativeSelected(from.get(), native_.get());
        SetStretchBltMode(to.get(), HALFTONE);
        SetBrushOrgEx(to.get(), 0, 0, nullptr);
        if (!StretchBlt(to.get(), 0, 0, size_.cx, size_.cy, from.get(), 0, 0, own.bmWidth,
                        own.bmHeight, SRCCOPY))
            return;
    }
    fitted_ = std::move(fitted);
}

void PictureBox::paint(HDC dc, POINT topLeft) const {
    if (!visible_ || fitted_ == nullptr) return;
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const Selection selected(source.get(), fitted_.get());
    BitBlt(dc, topLeft.x, topLeft.y, size_.cx, size_.cy, source.get(), 0, 0, SRCCOPY);
}

}  // namespace winface
