// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_fit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace window {

namespace {

// The colour of a 2 x 2 block, each channel the rounded average of the four. Red and blue,
// then green, are summed in lanes wide enough for four.
QRgb blockAverage(QRgb a, QRgb b, QRgb c, QRgb d) {
    const QRgb redBlue = (a & 0xff00ff) + (b & 0xff00ff) + (c & 0xff00ff) + (d & 0xff00ff);
    const QRgb green = (a & 0xff00) + (b & 0xff00) + (c & 0xff00) + (d & 0xff00);
    return 0xff000000 | ((redBlue + 0x020002) >> 2 & 0xff00ff) | ((green + 0x200) >> 2 & 0xff00);
}

}  // namespace

QImage fittedToBox(QImage picture, QSize size) {
    if (picture.format() != QImage::Format_Indexed8 || picture.hasAlphaChannel() ||
        picture.size() != size * 2) {
        return picture;
    }
    std::array<QRgb, 256> palette{};
    const QList<QRgb> table = picture.colorTable();
    std::copy_n(table.cbegin(), std::min<qsizetype>(table.size(), 256), palette.begin());
    constexpr std::uint64_t kEveryByte = 0x0101010101010101;
    const int width = size.width();
    const qsizetype inStride = picture.bytesPerLine();
    const qsizetype outStride = qsizetype{width} * 4;
    // The fitted picture is written over the picture's own buffer (a 32-bit row of half the
    // width takes no more bytes than the two 8-bit rows it is made from): a prompt never
    // holds two full-size buffers at once. Fitted row y ends where row 2y + 2 begins, so it
    // covers only rows already used and its own pair, which is copied aside first.
    uchar* const bits = picture.bits();  // a copy only if the caller still shares it
    std::vector<uchar> rowPair(static_cast<std::size_t>(2 * inStride));
    const uchar* const top = rowPair.data();
    const uchar* const bottom = top + inStride;
    for (int y = 0; y < size.height(); ++y) {
        std::memcpy(rowPair.data(), bits + 2 * y * inStride, rowPair.size());
        auto* const out = reinterpret_cast<QRgb*>(bits + y * outStride);
        const auto average = [&](int x) {
            return blockAverage(palette[top[2 * x]], palette[top[2 * x + 1]],
                                palette[bottom[2 * x]], palette[bottom[2 * x + 1]]);
        };
        int x = 0;
        // Line art is mostly plain: four blocks of one palette entry cost one look-up.
        for (; x + 4 <= width; x += 4) {
            std::uint64_t top8 = 0;
            std::uint64_t bottom8 = 0;
            std::memcpy(&top8, top + 2 * x, sizeof top8);
            std::memcpy(&bottom8, bottom + 2 * x, sizeof bottom8);
            if (top8 == bottom8 && top8 == (top8 & 0xff) * kEveryByte) {
                std::fill_n(out + x, 4, palette[top8 & 0xff] | 0xff000000);
            } else {
                for (int i = x; i < x + 4; ++i) out[i] = average(i);
            }
        }
        for (; x < width; ++x) out[x] = average(x);
    }
    // The fitted image keeps the 8-bit one, and with it the buffer, alive: an image's
    // clean-up function is the only owner Qt offers for a buffer it did not allocate.
    auto owner = std::make_unique<QImage>(std::move(picture));
    uchar* const fittedBits = owner->bits();
    return QImage(
        fittedBits, width, size.height(), outStride, QImage::Format_RGB32,
        [](void* image) { delete static_cast<QImage*>(image); }, owner.release());
}

}  // namespace window
