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
#include <span>
#include <vector>

#include "bitmap/bitmap_pixels.h"
#include "bitmap/fitted_decode.h"
#include "window/picture_image.h"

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

}  // namespace

// A smaller allocation limit than Qt's 256 MB: the bounds are the same code, and a
// header claiming the most pixels still decodes in a blink.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QImageReader::setAllocationLimit(16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::span<const std::uint8_t> file(data, size);
    const auto image = window::decodePicture(bytes);
    const auto picture = bitmap::decodePicture(file, window::maxPicturePixels());
    // The loader takes exactly the files the check accepts.
    if (image.has_value() != picture.has_value()) __builtin_trap();
    if (!image) return 0;
    if (image->isNull()) __builtin_trap();
    if (image->width() > bitmap::kMaxSide || image->height() > bitmap::kMaxSide) __builtin_trap();
    if (static_cast<std::uint64_t>(image->width()) * std::uint64_t(image->height()) >
        window::maxPicturePixels())
        __builtin_trap();
    if (image->width() != picture->header.width || image->height() != picture->header.height)
        __builtin_trap();

    // Every pixel written: the decode gives the same bytes over two different fillers.
    if (decodedOver(file, picture->header, 0x00) != decodedOver(file, picture->header, 0xa5))
        __builtin_trap();
    // And shown as decoded, pixel by pixel.
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            if (image->pixel(x, y) != libraryColour(*picture, x, y)) __builtin_trap();
        }
    }

    // Fitted to a box of a third of each side while decoded: each box pixel the rounded
    // average of the pixels that fall in it (pixel x in box column x * boxWidth / width).
    const int width = image->width();
    const int height = image->height();
    const int boxWidth = std::max(1, width / 3);
    const int boxHeight = std::max(1, height / 3);
    const auto fitted = bitmap::decodeFitted(file, picture->header, boxWidth, boxHeight);
    if (!fitted || fitted->size() != std::size_t(boxWidth) * std::size_t(boxHeight))
        __builtin_trap();
    std::vector<std::array<std::uint64_t, 4>> sums(fitted->size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = libraryColour(*picture, x, y);
            auto& sum =
                sums[std::size_t(std::int64_t(y) * boxHeight / height) * std::size_t(boxWidth) +
                     std::size_t(std::int64_t(x) * boxWidth / width)];
            sum[0] += qRed(colour);
            sum[1] += qGreen(colour);
            sum[2] += qBlue(colour);
            ++sum[3];
        }
    }
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const auto& [red, green, blue, n] = sums[i];
        if ((*fitted)[i] !=
            qRgb(int((red + n / 2) / n), int((green + n / 2) / n), int((blue + n / 2) / n)))
            __builtin_trap();
    }
    return 0;
}
