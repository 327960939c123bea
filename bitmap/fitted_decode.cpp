// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/fitted_decode.h"

#include <algorithm>
#include <cstring>

namespace bitmap {

namespace {

constexpr Argb kOpaque = 0xff000000;

// Where each of `from` positions falls among `to` fewer or as many, and how many fall in
// each: position i in bin i * to / from.
struct Bins {
    std::vector<std::uint32_t> of;
    std::vector<std::uint32_t> count;
};

Bins binsOf(int from, int to) {
    Bins bins{std::vector<std::uint32_t>(std::size_t(from)),
              std::vector<std::uint32_t>(std::size_t(to))};
    for (int i = 0; i < from; ++i) {
        const auto bin =
            static_cast<std::uint32_t>(std::uint64_t(i) * std::uint64_t(to) / std::uint64_t(from));
        bins.of[std::size_t(i)] = bin;
        ++bins.count[bin];
    }
    return bins;
}

// The channel sums of one row of the box, wide enough for any picture the header allows.
struct Sum {
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
};

class Fitter {
public:
    Fitter(const Header& header, int width, int height)
        : columns_(binsOf(header.width, width)),
          rows_(binsOf(header.height, height)),
          sums_(std::size_t(width)),
          out_(std::size_t(width) * std::size_t(height)) {}

    // Row y of the picture, the top row 0, as colours (`colour(x)` gives pixel x).
    template <typename Colour>
    void addRow(int y, Colour&& colour) {
        const std::uint32_t bin = rows_.of[std::size_t(y)];
        if (bin != row_) flush();
        row_ = bin;
        const std::size_t width = columns_.of.size();
        for (std::size_t x = 0; x < width; ++x) {
            const Argb c = colour(x);
            Sum& sum = sums_[columns_.of[x]];
            sum.red += c >> 16 & 0xff;
            sum.green += c >> 8 & 0xff;
            sum.blue += c & 0xff;
        }
    }

    std::vector<Argb> take() {
        flush();
        return std::move(out_);
    }

private:
    // Writes the box row the sums are for, each pixel their rounded average, and clears them.
    void flush() {
        Argb* const out = out_.data() + std::size_t(row_) * sums_.size();
        for (std::size_t x = 0; x < sums_.size(); ++x) {
            const std::uint64_t n = std::uint64_t(columns_.count[x]) * rows_.count[row_];
            const Sum& sum = sums_[x];
            out[x] = kOpaque | Argb((sum.red + n / 2) / n) << 16 |
                     Argb((sum.green + n / 2) / n) << 8 | Argb((sum.blue + n / 2) / n);
        }
        std::fill(sums_.begin(), sums_.end(), Sum{});
    }

    Bins columns_;
    Bins rows_;
    std::vector<Sum> sums_;
    std::vector<Argb> out_;
    std::uint32_t row_ = 0;
};

// Adds a decoded row, an index a byte or an Argb a pixel as decodePixels writes them.
void addDecodedRow(Fitter& fitter, int y, const std::uint8_t* row, const Header& header,
                   const std::vector<Argb>& palette) {
    if (header.indexed()) {
        fitter.addRow(y, [&](std::size_t x) { return palette[row[x]]; });
    } else {
        fitter.addRow(y, [&](std::size_t x) {
            Argb colour = 0;
            std::memcpy(&colour, row + x * sizeof colour, sizeof colour);
            return colour;
        });
    }
}

}  // namespace

bool fitsWhileDecoding(const Header& header, int width, int height) {
    return width > 0 && height > 0 && header.width >= width && header.height >= height &&
           std::uint64_t(header.width) * std::uint64_t(header.height) >
               4 * std::uint64_t(width) * std::uint64_t(height);
}

std::optional<std::vector<Argb>> decodeFitted(std::span<const std::uint8_t> file,
                                              const Header& header, int width, int height) {
    if (width <= 0 || height <= 0 || header.width < width || header.height < height)
        return std::nullopt;
    const std::vector<Argb> palette = readPalette(file, header);
    Fitter fitter(header, width, height);
    const std::size_t rowBytes = std::size_t(header.width) * decodedPixelBytes(header);
    if (header.compression == Compression::RunLength8 ||
        header.compression == Compression::RunLength4) {
        // A run-length stream can skip about the picture: decoded whole, at a byte a pixel.
        std::vector<std::uint8_t> indices(rowBytes * std::size_t(header.height));
        if (!decodePixels(file, header, indices, rowBytes)) return std::nullopt;
        for (int y = 0; y < header.height; ++y)
            addDecodedRow(fitter, y, indices.data() + std::size_t(y) * rowBytes, header, palette);
        return fitter.take();
    }
    // An uncompressed picture a row at a time: each stored row is a picture of one row.
    std::vector<std::uint8_t> row(rowBytes);
    Header oneRow = header;
    oneRow.height = 1;
    oneRow.topDown = true;
    for (int y = 0; y < header.height; ++y) {
        const int stored = header.topDown ? y : header.height - 1 - y;
        oneRow.pixelOffset = header.pixelOffset + std::size_t(stored) * header.storedRowBytes();
        if (!decodePixels(file, oneRow, row, rowBytes)) return std::nullopt;
        addDecodedRow(fitter, y, row.data(), header, palette);
    }
    return fitter.take();
}

}  // namespace bitmap
