// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The headers of a Windows bitmap file, read and checked: what a file says about its
// pixels, taken only when it says it consistently enough for every pixel to be read from
// the bytes as they stand.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace bitmap {

// The compression codes of the info header that the format's readers decode.
enum class Compression : std::uint32_t { None = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3 };

inline constexpr std::size_t kFileHeaderBytes = 14;
inline constexpr std::size_t kInfoHeaderBytes = 40;  // BITMAPINFOHEADER, read by every reader
inline constexpr std::size_t kCoreHeaderBytes = 12;  // the old OS/2 header, 16-bit sizes
// Wider pictures are refused whatever they would cost.
inline constexpr int kMaxSide = 16384;

struct Header {
    int width = 0;
    int height = 0;        // rows
    bool topDown = false;  // the top row stored first (a negative height in the file)
    int bitsPerPixel = 0;
    Compression compression = Compression::None;
    std::size_t paletteOffset = 0;
    int paletteEntries = 0;     // as many as the file holds; none above 8 bits a pixel
    int paletteEntryBytes = 4;  // blue, green, red and a spare byte; 3 in the OS/2 header
    std::array<std::uint32_t, 3> masks{};  // red, green and blue of a 16- or 32-bit pixel
    std::size_t pixelOffset = 0;

    // A pixel is an index into the palette: 1, 4 or 8 bits a pixel.
    bool indexed() const { return bitsPerPixel <= 8; }
    // Bytes of one stored row of an uncompressed picture: rows end on a 4-byte boundary.
    std::size_t storedRowBytes() const {
        return (std::size_t(width) * std::size_t(bitsPerPixel) + 31) / 32 * 4;
    }
};

// The header of `file`, when: the magic is "BM"; the info header is of a known size and
// within the file; there is one plane, 1 to kMaxSide pixels a side and at most `maxPixels`
// in all; the bit depth and compression go together (a run-length picture bottom-up);
// the palette holds no more colours than the bit depth can index; and the pixels start
// after the headers, the colour masks and the palette, inside the file, an uncompressed
// picture's rows all in it. Whether a run-length stream is whole is known only when it
// is decoded. Nothing otherwise.
std::optional<Header> readHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels);

}  // namespace bitmap
