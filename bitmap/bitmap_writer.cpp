// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/bitmap_writer.h"

#include <algorithm>

#include "bitmap/little_endian.h"
#include "bitmap/run_length.h"

namespace bitmap {

std::vector<std::uint8_t> writeBitmap(const FileLayout& layout, std::span<const Argb> palette,
                                      std::span<const std::uint8_t> pixels) {
    // The pixels follow both headers and four bytes for each palette colour: 256 colours give 14 +
    // 40 + 1024 = 1078.
    const auto pixelOffset =
        static_cast<std::uint32_t>(kFileHeaderBytes + kInfoHeaderBytes + 4 * palette.size());
    std::vector<std::uint8_t> out{'B', 'M'};
    out.reserve(pixelOffset + pixels.size());
    // The file size: headers, palette and pixel bytes.
    put32(out, pixelOffset + static_cast<std::uint32_t>(pixels.size()));
    put32(out, 0);  // reserved
    put32(out, pixelOffset);

    put32(out, kInfoHeaderBytes);
    put32(out, static_cast<std::uint32_t>(layout.width));
    put32(out, static_cast<std::uint32_t>(layout.height));  // positive: rows stored bottom-up
    put16(out, 1);                                          // planes
    put16(out, static_cast<std::uint32_t>(layout.bitsPerPixel));
    put32(out, static_cast<std::uint32_t>(layout.compression));
    // The image size is the pixel bytes as given, compressed or not.
    put32(out, static_cast<std::uint32_t>(pixels.size()));
    put32(out, static_cast<std::uint32_t>(layout.pixelsPerMeter));
    put32(out, static_cast<std::uint32_t>(layout.pixelsPerMeter));
    put32(out, static_cast<std::uint32_t>(palette.size()));  // colours used
    put32(out, 0);                                           // all colours important

    // Each colour goes out as blue, green, red and a zero byte, the four bytes pixelOffset counts;
    // its top byte is dropped.
    for (const Argb colour : palette) {
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                    static_cast<std::uint8_t>(colour >> 16), 0});
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::optional<std::vector<std::uint8_t>> writeRunLength8Bitmap(
    std::span<const std::uint8_t> indices, int width, int height, std::size_t stride,
    std::span<const Argb> palette, std::int32_t pixelsPerMeter) {
    // No pixels, a stride shorter than a row, or too few indices to reach the end of the last row:
    // nothing is written.
    if (width < 1 || height < 1 || stride < std::size_t(width) ||
        indices.size() < stride * std::size_t(height - 1) + std::size_t(width))
        return std::nullopt;
    // The stream starts at the bottom row; each row ends with an end of line, the last with the
    // end of bitmap.
    const std::vector<std::uint8_t> stream = encodeRunLength8(indices, width, height, stride);
    // Decoded again as a loader would: a pixel the stream left out, or wrote with another
    // index, would not be the picture drawn.
    std::vector<std::uint8_t> readBack(std::size_t(width) * std::size_t(height));
    // The read-back buffer is packed, width bytes a row, top row first like `indices`.
    if (!decodeRunLength(stream, 8, {readBack, width, height, std::size_t(width)}))
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        const auto given = indices.subspan(std::size_t(y) * stride, std::size_t(width));
        // Only the first width bytes of each given row are compared, so any padding in the stride
        // is ignored.
        if (!std::equal(given.begin(), given.end(), readBack.begin() + std::ptrdiff_t(y) * width))
            return std::nullopt;
    }
    // The positive height marks the rows as bottom-up, the order the stream stores them in.
    return writeBitmap({width, height, 8, Compression::RunLength8, pixelsPerMeter}, palette,
                       stream);
}

}  // namespace bitmap
