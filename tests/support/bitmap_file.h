// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hand-made Windows bitmaps for the tests of good and bad picture files, written by the
// program's own bitmap writer: the headers right, the pixel bytes exactly as the test gives
// them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtEndian>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "bitmap/bitmap_writer.h"

namespace test_support {

inline constexpr bitmap::Compression kUncompressed = bitmap::Compression::None;
inline constexpr bitmap::Compression kRunLength8 = bitmap::Compression::RunLength8;
inline constexpr bitmap::Compression kRunLength4 = bitmap::Compression::RunLength4;
inline constexpr bitmap::Compression kBitFields = bitmap::Compression::BitFields;

inline QByteArray asBytes(const std::vector<std::uint8_t>& file) {
    return QByteArray(reinterpret_cast<const char*>(file.data()),
                      static_cast<qsizetype>(file.size()));
}

inline std::span<const std::uint8_t> asSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// A bottom-up bitmap of `size` with a BITMAPINFOHEADER; up to 8 bits a pixel it has a
// full grey palette, index i the grey 255 - i * 255 / (entries - 1).
inline QByteArray bitmapFile(QSize size, int bitsPerPixel, bitmap::Compression compression,
                             const QByteArray& pixels) {
    const int entries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    std::vector<bitmap::Argb> palette;
    for (int i = 0; i < entries; ++i) {
        const int grey = 255 - i * 255 / (entries - 1);
        palette.push_back(qRgb(grey, grey, grey));
    }
    return asBytes(bitmap::writeBitmap({size.width(), size.height(), bitsPerPixel, compression},
                                       palette, asSpan(pixels)));
}

// An uncompressed 8-bit bitmap of `image` (one byte a pixel: Format_Alpha8, Indexed8 or
// Grayscale8) with the given palette.
inline QByteArray uncompressedBitmap8(const QImage& image, std::span<const bitmap::Argb> palette) {
    const int stride = (image.width() + 3) & ~3;  // rows padded to 4 bytes
    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y) {
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width());
        pixels.append(QByteArray(stride - image.width(), '\0'));
    }
    return asBytes(bitmap::writeBitmap({image.width(), image.height(), 8, kUncompressed}, palette,
                                       asSpan(pixels)));
}

// The same file with its pixels moved up to the end of the info header, over where its
// palette stood, and the pixel offset pointing there: a file whose offset and header
// disagree.
inline QByteArray pixelsOverThePalette(const QByteArray& file) {
    const auto pixelOffset = qFromLittleEndian<std::uint32_t>(file.constData() + 10);
    QByteArray out = file.left(14 + 40) + file.mid(pixelOffset);
    qToLittleEndian(std::uint32_t{14 + 40}, out.data() + 10);
    qToLittleEndian(static_cast<std::uint32_t>(out.size()), out.data() + 2);
    return out;
}

// Bytes written as numbers, as a run-length stream reads best.
inline QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values) out.append(static_cast<char>(value));
    return out;
}

// A run-length picture of one palette index, every row full runs closed by an end of line.
inline QByteArray plainRunLength8(QSize size, int index) {
    QByteArray row;
    for (int left = size.width(); left > 0; left -= 255) {
        row.append(static_cast<char>(left < 255 ? left : 255)).append(static_cast<char>(index));
    }
    row.append('\0').append('\0');
    QByteArray stream = row.repeated(size.height());
    stream[stream.size() - 1] = '\1';  // the last row ends the bitmap
    return bitmapFile(size, 8, kRunLength8, stream);
}

}  // namespace test_support
