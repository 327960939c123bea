// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/bitmap_pixels.h"

#include <bit>
#include <cstring>

#include "bitmap/little_endian.h"
#include "bitmap/run_length.h"

namespace bitmap {

namespace {

// Ored into every colour built here, so each one is opaque whatever the file's spare bits hold.
constexpr Argb kOpaque = 0xff000000;

// A channel of a pixel, taken by its mask and spread over 0 to 255.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // An empty mask gives a channel of 0, and it keeps countr_zero's 32 out of the shift and a
    // zero out of the divisor.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    // The mask's largest value scales to 255, rounded: mask 0x7c00 gives shift 10 and most 31, so
    // a value of 16 becomes (16 * 255 + 15) / 31 = 132. The 64-bit width keeps value * 255 from
    // overflowing for a wide mask.
    const std::uint64_t most = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((value * 255 + most / 2) / most);
}

// The masks are red, green and blue, so the channels land in bits 16, 8 and 0.
Argb maskedColour(std::uint32_t pixel, const Header& header) {
    return kOpaque | channel(pixel, header.masks[0]) << 16 | channel(pixel, header.masks[1]) << 8 |
           channel(pixel, header.masks[2]);
}

// One stored row of 1, 4 or 8 bits a pixel, as one index a byte.
void unpackIndices(const std::uint8_t* in, int width, int bitsPerPixel, std::uint8_t* out) {
    // At 8 bits a stored row already holds one index a byte.
    if (bitsPerPixel == 8) {
        std::memcpy(out, in, std::size_t(width));
        return;
    }
    // Pixels pack from the high bits of each byte: at 4 bits perByte is 2 and lowBits 0x0f, so x =
    // 0 shifts by 4 and x = 1 by 0.
    const int perByte = 8 / bitsPerPixel;
    const std::uint8_t lowBits = static_cast<std::uint8_t>((1 << bitsPerPixel) - 1);
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - bitsPerPixel * (x % perByte + 1);  // the leftmost pixel is high
        out[x] = static_cast<std::uint8_t>(in[x / perByte] >> shift) & lowBits;
    }
}

Argb colourAt(std::span<const std::uint8_t> row, int x, const Header& header) {
    switch (header.bitsPerPixel) {
        case 16:
            return maskedColour(u16At(row, std::size_t(x) * 2), header);
        case 24: {
            // A 24-bit pixel has no masks; its bytes are blue, green, red.
            const std::uint8_t* const bgr = row.data() + std::size_t(x) * 3;
            return kOpaque | Argb{bgr[2]} << 16 | Argb{bgr[1]} << 8 | bgr[0];
        }
        // Any other depth is read as a 32-bit masked pixel.
        default:
            return maskedColour(u32At(row, std::size_t(x) * 4), header);
    }
}

// One stored row of 16, 24 or 32 bits a pixel, as Argb.
void unpackColours(std::span<const std::uint8_t> row, const Header& header, std::uint8_t* out) {
    for (int x = 0; x < header.width; ++x) {
        const Argb colour = colourAt(row, x, header);
        // Copied bytewise, in the machine's byte order, since `out` need not be 4-byte aligned.
        std::memcpy(out + std::size_t(x) * sizeof colour, &colour, sizeof colour);
    }
}

bool decodeUncompressed(std::span<const std::uint8_t> file, const Header& header,
                        std::span<std::uint8_t> out, std::size_t stride) {
    const std::size_t rowBytes = header.storedRowBytes();
    for (int stored = 0; stored < header.height; ++stored) {
        // readHeader has checked that every stored row of an uncompressed picture lies in the
        // file.
        const auto row =
            file.subspan(header.pixelOffset + std::size_t(stored) * rowBytes, rowBytes);
        // A bottom-up file stores the bottom row first: with height 3, stored row 0 goes to row 2
        // from the top.
        const int fromTop = header.topDown ? stored : header.height - 1 - stored;
        std::uint8_t* const target = out.data() + std::size_t(fromTop) * stride;
        if (header.indexed()) {
            unpackIndices(row.data(), header.width, header.bitsPerPixel, target);
        } else {
            unpackColours(row, header, target);
        }
    }
    return true;
}

}  // namespace

std::vector<Argb> readPalette(std::span<const std::uint8_t> file, const Header& header) {
    if (!header.indexed()) return {};
    // One entry for each possible index (16 at 4 bits), so any index in a pixel reads a colour;
    // entries the file lacks stay opaque black.
    std::vector<Argb> palette(std::size_t{1} << header.bitsPerPixel, kOpaque);
    for (int i = 0; i < header.paletteEntries; ++i) {
        // Blue, green, red (and a spare byte), as readHeader found them in the file.
        const std::uint8_t* const bgr =
            file.data() + header.paletteOffset + std::size_t(i) * header.paletteEntryBytes;
        palette[std::size_t(i)] = kOpaque | Argb{bgr[2]} << 16 | Argb{bgr[1]} << 8 | bgr[0];
    }
    return palette;
}

bool decodePixels(std::span<const std::uint8_t> file, const Header& header,
                  std::span<std::uint8_t> out, std::size_t stride) {
    const std::size_t rowBytes = std::size_t(header.width) * decodedPixelBytes(header);
    // The last row needs only its pixel bytes, not a whole stride: width 10 at 8 bits, height 3
    // and stride 12 need 12 * 2 + 10 = 34 bytes.
    if (stride < rowBytes || out.size() < stride * std::size_t(header.height - 1) + rowBytes)
        return false;
    if (header.compression == Compression::RunLength8 ||
        header.compression == Compression::RunLength4) {
        // The stream runs from the pixel offset to the end of the file; the decoder finds where it
        // ends.
        return decodeRunLength(file.subspan(header.pixelOffset), header.bitsPerPixel,
                               {out, header.width, header.height, stride});
    }
    return decodeUncompressed(file, header, out, stride);
}

std::optional<Picture> decodePicture(std::span<const std::uint8_t> file, std::uint64_t maxPixels) {
    const std::optional<Header> header = readHeader(file, maxPixels);
    if (!header) return std::nullopt;
    Picture picture{*header, readPalette(file, *header), {}};
    // The stride equals the row bytes, so the pixels are packed without padding.
    const std::size_t rowBytes = std::size_t(header->width) * decodedPixelBytes(*header);
    picture.pixels.resize(rowBytes * std::size_t(header->height));
    if (!decodePixels(file, *header, picture.pixels, rowBytes)) return std::nullopt;
    return picture;
}

}  // namespace bitmap
