// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a picture file: a picture within the size bounds, or none. Never a crash,
// never an allocation for what a header merely claims. And what the loader shows is what
// the file's check accepted: the same pixels as the bitmap library decodes, every one of
// them written by the decode, none left to whatever the memory held; and fitted to a box while
// decoded, the averages of the same pixels.
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bitmap/bitmap_pixels.h"
#include "bitmap/fitted_decode.h"
#include "tests/support/pictures/qt_picture_files.h"

namespace {

// Decodes into a buffer filled with `filler` first: a pixel the decode leaves alone keeps
// it, so two fillers tell a written pixel from one left as it was.
std::vector<std::uint8_t> decodedOver(std::span<const std::uint8_t> file,
                                      const bitmap::Header& header, std::uint8_t filler) {
    const std::size_t rowBytes = std::size_t(header.width) * bitmap::decodedPixelBytes(header);
    std::vector<std::uint8_t> pixels(rowBytes * std::size_t(header.height), filler);
    if (!bitmap::decodePixels(file, header, pixels, rowBytes)) return {};
    return pixels;
}

// The colour the library gives the pixel at (x, y).
QRgb libraryColour(const bitmap::Picture& picture, int x, int y) {
    const std::size_t at = std::size_t(y) * std::size_t(picture.header.width) + std::size_t(x);
    if (picture.header.indexed()) return picture.palette.at(picture.pixels[at]);
    bitmap::Argb colour = 0;
    __builtin_memcpy(&colour, picture.pixels.data() + at * sizeof colour, sizeof colour);
    return colour;
}

// The loader's picture checked against the library's, then dropped: the largest picture a
// header may claim fits in a few hundred bytes of RLE, so every copy held at once counts
// against the run's memory limit.
void checkShownAsDecoded(const QByteArray& bytes, const std::optional<bitmap::Picture>& picture) {
    const auto image = test_support::decodePicture(bytes);
    // The loader takes exactly the files the check accepts.
    if (image.has_value() != picture.has_value()) __builtin_trap();
    if (!image) return;
    if (image->isNull()) __builtin_trap();
    if (image->width() > bitmap::kMaxSide || image->height() > bitmap::kMaxSide) __builtin_trap();
    if (static_cast<std::uint64_t>(image->width()) * std::uint64_t(image->height()) >
        test_support::maxPicturePixels())
        __builtin_trap();
    if (image->width() != picture->header.width || image->height() != picture->header.height)
        __builtin_trap();
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            if (image->pixel(x, y) != libraryColour(*picture, x, y)) __builtin_trap();
        }
    }
}

// Fitted to a box of a third of each side while decoded: each box pixel the rounded average
// of the pixels that fall in it (pixel x in box column x * boxWidth / width). Summed one box
// row at a time, as the rows map to box rows in order.
void checkFitted(std::span<const std::uint8_t> file, const bitmap::Picture& picture) {
    const int width = picture.header.width;
    const int height = picture.header.height;
    const int boxWidth = std::max(1, width / 3);
    const int boxHeight = std::max(1, height / 3);
    const auto fitted = bitmap::decodeFitted(file, picture.header, boxWidth, boxHeight);
    if (!fitted || fitted->size() != std::size_t(boxWidth) * std::size_t(boxHeight))
        __builtin_trap();
    std::vector<std::array<std::uint64_t, 4>> sums(static_cast<std::size_t>(boxWidth));
    const auto compareRow = [&](std::int64_t boxRow) {
        for (std::size_t column = 0; column < sums.size(); ++column) {
            const auto& [red, green, blue, n] = sums[column];
            const QRgb shown = (*fitted)[std::size_t(boxRow) * sums.size() + column];
            if (shown !=
                qRgb(int((red + n / 2) / n), int((green + n / 2) / n), int((blue + n / 2) / n)))
                __builtin_trap();
        }
        sums.assign(sums.size(), {});
    };
    std::int64_t boxRow = 0;
    for (int y = 0; y < height; ++y) {
        const std::int64_t rowOfBox = std::int64_t(y) * boxHeight / height;
        if (rowOfBox != boxRow) {
            compareRow(boxRow);
            boxRow = rowOfBox;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb colour = libraryColour(picture, x, y);
            auto& sum = sums[std::size_t(std::int64_t(x) * boxWidth / width)];
            sum[0] += qRed(colour);
            sum[1] += qGreen(colour);
            sum[2] += qBlue(colour);
            ++sum[3];
        }
    }
    compareRow(boxRow);
}

}  // namespace

// A smaller allocation limit than Qt's 256 MB: the bounds are the same code, and a
// header claiming the most pixels still decodes in a blink.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QImageReader::setAllocationLimit(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto picture = bitmap::decodePicture(file, test_support::maxPicturePixels());
    checkShownAsDecoded(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), picture);
    if (!picture) return 0;
    // Every pixel written: decoded over a filler, the same bytes as the library decoded
    // over zeros.
    if (decodedOver(file, picture->header, 0xa5) != picture->pixels) __builtin_trap();
    checkFitted(file, *picture);
    return 0;
}
