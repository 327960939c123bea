// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/bitmap_header.h"

#include <cstdlib>

#include "bitmap/little_endian.h"

namespace bitmap {

namespace {

constexpr std::size_t kOs2InfoHeaderBytes = 64;  // OS/2 2.0

// The fields as the file gives them, before any check.
struct RawHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows stored top-down
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;  // 0: as many as the bit depth indexes
};

bool isKnownInfoSize(std::size_t infoBytes) {
    switch (infoBytes) {
        case kCoreHeaderBytes:
        case kInfoHeaderBytes:
        case 52:  // with the colour masks
        case 56:  // with the alpha mask too
        case kOs2InfoHeaderBytes:
        case 108:  // BITMAPV4HEADER
        case 124:  // BITMAPV5HEADER
            return true;
        default:
            return false;
    }
}

RawHeader readRawHeader(std::span<const std::uint8_t> file, std::size_t infoBytes) {
    constexpr std::size_t at = kFileHeaderBytes;
    if (infoBytes == kCoreHeaderBytes) {
        return {u16At(file, at + 4),
                u16At(file, at + 6),
                u16At(file, at + 8),
                u16At(file, at + 10),
                0,
                0};
    }
    return {i32At(file, at + 4),  i32At(file, at + 8),  u16At(file, at + 12),
            u16At(file, at + 14), u32At(file, at + 16), u32At(file, at + 32)};
}

bool isKnownDepth(std::uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

bool depthFitsCompression(const RawHeader& raw) {
    switch (static_cast<Compression>(raw.compression)) {
        case Compression::None:
            return true;
        case Compression::BitFields:
            return raw.bitsPerPixel == 16 || raw.bitsPerPixel == 32;
        // Run-length streams run from the bottom row up.
        case Compression::RunLength8:
            return raw.bitsPerPixel == 8 && raw.height > 0;
        case Compression::RunLength4:
            return raw.bitsPerPixel == 4 && raw.height > 0;
    }
    return false;
}

// Red, green and blue: given in the file for bit fields (after a 40-byte info header, or
// inside a longer one); 5 bits each for a plain 16-bit pixel; 8 bits each for 32.
std::array<std::uint32_t, 3> colourMasks(std::span<const std::uint8_t> file, const Header& header) {
    if (header.compression == Compression::BitFields) {
        constexpr std::size_t at = kFileHeaderBytes + kInfoHeaderBytes;
        return {u32At(file, at), u32At(file, at + 4), u32At(file, at + 8)};
    }
    if (header.bitsPerPixel == 16) return {0x7c00, 0x03e0, 0x001f};
    return {0xff0000, 0x00ff00, 0x0000ff};
}

}  // namespace

std::optional<Header> readHeader(std::span<const std::uint8_t> file, std::uint64_t maxPixels) {
    if (file.size() < kFileHeaderBytes + kCoreHeaderBytes) return std::nullopt;
    if (file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::size_t infoBytes = u32At(file, kFileHeaderBytes);
    if (!isKnownInfoSize(infoBytes) || file.size() < kFileHeaderBytes + infoBytes)
        return std::nullopt;

    const RawHeader raw = readRawHeader(file, infoBytes);
    const std::int64_t rows = std::llabs(raw.height);
    if (raw.planes != 1 || raw.width < 1 || rows < 1) return std::nullopt;
    if (raw.width > kMaxSide || rows > kMaxSide) return std::nullopt;
    if (std::uint64_t(raw.width) * std::uint64_t(rows) > maxPixels) return std::nullopt;
    if (!isKnownDepth(raw.bitsPerPixel) || !depthFitsCompression(raw)) return std::nullopt;
    // In the OS/2 2.0 header code 3 is Huffman coding, not bit fields.
    if (infoBytes == kOs2InfoHeaderBytes &&
        raw.compression == std::uint32_t(Compression::BitFields))
        return std::nullopt;

    Header header;
    header.width = static_cast<int>(raw.width);
    header.height = static_cast<int>(rows);
    header.topDown = raw.height < 0;
    header.bitsPerPixel = static_cast<int>(raw.bitsPerPixel);
    header.compression = static_cast<Compression>(raw.compression);

    // The masks of bit fields follow a 40-byte info header; a longer one holds them.
    const bool masksAfterInfo =
        header.compression == Compression::BitFields && infoBytes == kInfoHeaderBytes;
    header.paletteOffset = kFileHeaderBytes + infoBytes + (masksAfterInfo ? 12 : 0);
    if (header.indexed()) {
        const std::uint32_t indexable = 1u << raw.bitsPerPixel;
        if (raw.coloursUsed > indexable) return std::nullopt;
        header.paletteEntries =
            static_cast<int>(raw.coloursUsed != 0 ? raw.coloursUsed : indexable);
    }
    header.paletteEntryBytes = infoBytes == kCoreHeaderBytes ? 3 : 4;
    const std::size_t paletteEnd =
        header.paletteOffset + std::size_t(header.paletteEntries) * header.paletteEntryBytes;

    // Pixels read from the offset the file gives: one that points into the masks or the
    // palette would be read one way here and another by a reader that goes on after them.
    header.pixelOffset = u32At(file, 10);
    if (header.pixelOffset < paletteEnd || header.pixelOffset >= file.size()) return std::nullopt;
    const bool runLength = header.compression == Compression::RunLength8 ||
                           header.compression == Compression::RunLength4;
    if (!runLength &&
        file.size() - header.pixelOffset < header.storedRowBytes() * std::size_t(header.height))
        return std::nullopt;
    header.masks = colourMasks(file, header);  // within the file: the pixels follow them
    return header;
}

}  // namespace bitmap
