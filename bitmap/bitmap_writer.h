// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes Windows bitmap files: a BITMAPINFOHEADER, the palette and the pixel bytes. The
// bytes depend on nothing but the arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "bitmap/bitmap_pixels.h"

namespace bitmap {

struct FileLayout {
    int width = 0;
    int height = 0;  // rows, stored bottom-up
    int bitsPerPixel = 8;
    Compression compression = Compression::None;
    std::int32_t pixelsPerMeter = 3780;  // 96 dpi
};

// The file: its headers, `palette` (its size is the colours used) and then `pixels` exactly
// as given, whatever the layout says they should be.
std::vector<std::uint8_t> writeBitmap(const FileLayout& layout, std::span<const Argb> palette,
                                      std::span<const std::uint8_t> pixels);

// An 8-bit palette picture, its indices (rows top-down, `stride` bytes apart) run-length
// encoded (BI_RLE8). Nothing when the stream, decoded again, would not give every pixel as
// given, or there are no pixels.
std::optional<std::vector<std::uint8_t>> writeRunLength8Bitmap(
    std::span<const std::uint8_t> indices, int width, int height, std::size_t stride,
    std::span<const Argb> palette, std::int32_t pixelsPerMeter);

}  // namespace bitmap
