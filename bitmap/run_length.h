// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-length streams of Windows bitmaps (BI_RLE8, BI_RLE4).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bitmap {

// A picture of one byte a pixel held in memory: `height` rows of `width` bytes, the top
// row first, each `stride` bytes after the one above.
struct PixelRows {
    std::span<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;

    std::uint8_t* row(int fromTop) const { return bytes.data() + std::size_t(fromTop) * stride; }
    // Whether `bytes` holds every row.
    bool holdsEveryRow() const;
};

// The BI_RLE8 stream of a picture of palette indices, rows bottom-up as a bitmap stores
// them: every pixel written, each row closed by an end of line and the last by the end of
// bitmap. Repeats go as runs, stretches of differing pixels as absolute runs where those
// are shorter.
std::vector<std::uint8_t> encodeRunLength8(std::span<const std::uint8_t> indices, int width,
                                           int height, std::size_t stride);

// Decodes a BI_RLE8 (bitsPerPixel 8) or BI_RLE4 (4) stream into `pixels`, one palette index
// a byte, as a Windows DIB does: pixels the stream skips (by a delta, or by ending a row or
// the picture early) take index 0. False when the stream ends before its end of bitmap, a
// run or an absolute run leaves its row, or a delta or a row leaves the picture; the
// pixels are then partly written. The work is bounded by the stream and the picture.
bool decodeRunLength(std::span<const std::uint8_t> stream, int bitsPerPixel,
                     const PixelRows& pixels);

}  // namespace bitmap
