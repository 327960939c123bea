// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/indexed_bitmap.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>

#include "pictures/picture_geometry.h"
#include "pictures/run_length.h"

namespace pictures {

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;  // BITMAPINFOHEADER, read by every BMP reader
constexpr int kPaletteEntries = 256;
constexpr int kPaletteBytes = 4 * kPaletteEntries;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::uint32_t kRunLength8 = 1;    // BI_RLE8
// 96 dpi times the drawing scale: a hint that the picture is drawn for a 2x screen.
constexpr std::int32_t kPixelsPerMeter = 3780 * kPictureScale;

// BMP fields are little-endian whatever the machine.
template <typename T>
void put(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void put16(QByteArray& out, std::uint16_t v) { put(out, v); }
void put32(QByteArray& out, std::uint32_t v) { put(out, v); }

int blend(int paper, int ink, int level) {
    return (paper * (255 - level) + ink * level + 127) / 255;
}

// The file and info headers and the palette, for pixels of `imageBytes` bytes.
QByteArray headersAndPalette(QSize size, std::uint32_t compression, std::uint32_t imageBytes,
                             QRgb paper, QRgb ink) {
    const std::uint32_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + kPaletteBytes;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(pixelOffset + imageBytes));
    out.append("BM", 2);
    put32(out, pixelOffset + imageBytes);
    put32(out, 0);  // reserved
    put32(out, pixelOffset);

    put32(out, kInfoHeaderBytes);
    put32(out, static_cast<std::uint32_t>(size.width()));
    put32(out, static_cast<std::uint32_t>(size.height()));  // positive: rows stored bottom-up
    put16(out, 1);                                          // planes
    put16(out, 8);                                          // bits per pixel
    put32(out, compression);
    put32(out, imageBytes);
    put32(out, kPixelsPerMeter);
    put32(out, kPixelsPerMeter);
    put32(out, kPaletteEntries);  // colours used
    put32(out, 0);                // all colours important

    for (int level = 0; level < kPaletteEntries; ++level) {
        out.append(static_cast<char>(blend(qBlue(paper), qBlue(ink), level)));
        out.append(static_cast<char>(blend(qGreen(paper), qGreen(ink), level)));
        out.append(static_cast<char>(blend(qRed(paper), qRed(ink), level)));
        out.append('\0');
    }
    return out;
}

}  // namespace

QByteArray encodeIndexedBmp(const QImage& coverage, QRgb paper, QRgb ink) {
    const QImage alpha = coverage.convertToFormat(QImage::Format_Alpha8);
    const int width = alpha.width();
    const int height = alpha.height();
    const int stride = (width + 3) & ~3;  // rows padded to 4 bytes
    QByteArray out = headersAndPalette(alpha.size(), kUncompressed,
                                       static_cast<std::uint32_t>(stride) * height, paper, ink);
    const QByteArray padding(stride - width, '\0');
    for (int y = height - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), width);
        out.append(padding);
    }
    return out;
}

std::optional<QByteArray> encodeRunLengthBmp(const QImage& coverage, QRgb paper, QRgb ink) {
    const QImage alpha = coverage.convertToFormat(QImage::Format_Alpha8);
    if (alpha.isNull()) return std::nullopt;
    const QByteArray stream = encodeRunLength8(alpha);
    // Read back as a loader would: a pixel the stream left out, or wrote with another
    // index, would be made up by whatever reads the file.
    QImage readBack(alpha.size(), QImage::Format_Indexed8);
    readBack.fill(0);
    if (!readRunLength(stream, alpha.size(), 8, &readBack)) return std::nullopt;
    for (int y = 0; y < alpha.height(); ++y)
        if (!std::equal(alpha.constScanLine(y), alpha.constScanLine(y) + alpha.width(),
                        readBack.constScanLine(y)))
            return std::nullopt;
    QByteArray out = headersAndPalette(alpha.size(), kRunLength8,
                                       static_cast<std::uint32_t>(stream.size()), paper, ink);
    out.append(stream);
    return out;
}

}  // namespace pictures
