// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The palette and the pixels of a Windows bitmap whose header has been read: decoded from
// the bytes the header points at, every pixel written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bitmap/bitmap_header.h"

namespace bitmap {

// A colour as 0xffRRGGBB: opaque, red in the third byte from the bottom.
using Argb = std::uint32_t;

// The palette of an indexed picture: one colour for every index its bit depth can hold,
// those the file leaves out opaque black. Empty above 8 bits a pixel.
std::vector<Argb> readPalette(std::span<const std::uint8_t> file, const Header& header);

// Bytes a decoded pixel takes: an index of an indexed picture takes one, any other colour
// an Argb (in the machine's byte order).
inline std::size_t decodedPixelBytes(const Header& header) { return header.indexed() ? 1 : 4; }

// Decodes every pixel of `file` into `out`, the top row first, rows `stride` bytes apart.
// Pixels a run-length stream skips take index 0. False when `out` is too small or the
// stream is broken or cut short (then `out` is partly written).
bool decodePixels(std::span<const std::uint8_t> file, const Header& header,
                  std::span<std::uint8_t> out, std::size_t stride);

// A whole picture in plain buffers.
struct Picture {
    Header header;
    std::vector<Argb> palette;
    std::vector<std::uint8_t> pixels;  // rows of width * decodedPixelBytes, no padding
};

// readHeader, readPalette and decodePixels in one: nothing when any of them refuses.
std::optional<Picture> decodePicture(std::span<const std::uint8_t> file, std::uint64_t maxPixels);

}  // namespace bitmap
