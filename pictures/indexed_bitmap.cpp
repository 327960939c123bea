// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/indexed_bitmap.h"

#include <cstdint>
#include <span>

#include "bitmap/bitmap_writer.h"
#include "pictures/picture_geometry.h"

namespace pictures {

namespace {

// Every Alpha8 coverage value, 0 to 255, names its own entry in the palette, so no value has to be
// rounded to a nearer colour.
constexpr int kPaletteEntries = 256;
// 96 dpi times the drawing scale: a hint that the picture is drawn for a 2x screen.
constexpr std::int32_t kPixelsPerMeter = 3780 * kPictureScale;

// This is a linear mix of paper and ink, rounded to the nearest step by the added 127. Level 0
// gives paper exactly and level 255 gives ink exactly. For example, paper 255, ink 0 and level 128
// give (32385 + 127) / 255 = 127.
int blend(int paper, int ink, int level) {
    return (paper * (255 - level) + ink * level + 127) / 255;
}

}  // namespace

std::vector<bitmap::Argb> inkPalette(QRgb paper, QRgb ink) {
    std::vector<bitmap::Argb> palette;
    palette.reserve(kPaletteEntries);
    for (int level = 0; level < kPaletteEntries; ++level) {
        palette.push_back(qRgb(blend(qRed(paper), qRed(ink), level),
                               blend(qGreen(paper), qGreen(ink), level),
                               blend(qBlue(paper), qBlue(ink), level)));
    }
    return palette;
}

std::optional<QByteArray> encodeRunLengthBmp(const QImage& coverage, QRgb paper, QRgb ink) {
    // The conversion makes each byte one coverage value, which is then used directly as a palette
    // index. A null input, or a failed conversion, gives nothing.
    const QImage alpha = coverage.convertToFormat(QImage::Format_Alpha8);
    if (alpha.isNull()) return std::nullopt;
    // The span covers whole scanlines, padding included. The stride is passed along with it
    // because Qt pads rows, so a row can be longer than its width.
    const std::span<const std::uint8_t> indices(alpha.constBits(),
                                                static_cast<std::size_t>(alpha.sizeInBytes()));
    const auto file = bitmap::writeRunLength8Bitmap(indices, alpha.width(), alpha.height(),
                                                    static_cast<std::size_t>(alpha.bytesPerLine()),
                                                    inkPalette(paper, ink), kPixelsPerMeter);
    if (!file) return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(file->data()),
                      static_cast<qsizetype>(file->size()));
}

}  // namespace pictures
