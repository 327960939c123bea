// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/fitted_decode.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace bitmap {

namespace {

constexpr Argb kOpaque = 0xff000000;

// How `from` positions fall into `to` bins, fewer or as many: position i in bin
// i * to / from, so each bin holds a run of them, bin k from start[k] to start[k + 1].
struct Bins {
    std::vector<std::uint32_t> of;     // the bin of each position
    std::vector<std::uint32_t> start;  // to + 1 entries, the last one `from`
    std::uint32_t count(std::size_t bin) const { return start[bin + 1] - start[bin]; }
};

Bins binsOf(int from, int to) {
    Bins bins{std::vector<std::uint32_t>(std::size_t(from)),
              std::vector<std::uint32_t>(std::size_t(to) + 1, std::uint32_t(from))};
    for (int i = from - 1; i >= 0; --i) {
        const auto bin =
            static_cast<std::uint32_t>(std::uint64_t(i) * std::uint64_t(to) / std::uint64_t(from));
        bins.of[std::size_t(i)] = bin;
        bins.start[bin] = std::uint32_t(i);
    }
    return bins;
}

// The channel sums of one row of the box: 32 bits while every block is small enough for
// them (2^32 / 255 pixels: for a box of more than two pixels, any picture the header takes),
// else 64.
template <typename Channel>
struct Sum {
    Channel red = 0;
    Channel green = 0;
    Channel blue = 0;
};

template <typename Channel>
class Fitter {
public:
    Fitter(Bins columns, Bins rows) : columns_(std::move(columns)), rows_(std::move(rows)) {
        sums_.resize(columns_.start.size() - 1);
        out_.resize(sums_.size() * (rows_.start.size() - 1));
    }

    // Row y of the picture, the top row 0: `pixel(x)` gives pixel x as 0x..RRGGBB.
    template <typename Pixel>
    void addRow(int y, Pixel&& pixel) {
        const std::uint32_t bin = rows_.of[std::size_t(y)];
        if (bin != row_) flush();
        row_ = bin;
        // Each box pixel's run of the row summed in registers, then added to its sums once.
        const std::uint32_t* const start = columns_.start.data();
        for (std::size_t column = 0; column < sums_.size(); ++column) {
            std::uint32_t red = 0, green = 0, blue = 0;
            for (std::size_t x = start[column]; x < start[column + 1]; ++x) {
                const Argb c = pixel(x);
                red += c >> 16 & 0xff;
                green += c >> 8 & 0xff;
                blue += c & 0xff;
            }
            Sum<Channel>& sum = sums_[column];
            sum.red += red;
            sum.green += green;
            sum.blue += blue;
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
            const std::uint64_t n = std::uint64_t(columns_.count(x)) * rows_.count(row_);
            const Sum<Channel>& sum = sums_[x];
            out[x] = kOpaque | Argb((sum.red + n / 2) / n) << 16 |
                     Argb((sum.green + n / 2) / n) << 8 | Argb((sum.blue + n / 2) / n);
        }
        std::fill(sums_.begin(), sums_.end(), Sum<Channel>{});
    }

    Bins columns_;
    Bins rows_;
    std::vector<Sum<Channel>> sums_;
    std::vector<Argb> out_;
    std::uint32_t row_ = 0;
};

// Every row of the picture into `fitter`, the top row first: the common stored forms read
// straight from the file's bytes, the others decoded a row at a time by the format's reader.
template <typename Channel>
std::optional<std::vector<Argb>> fitRows(Fitter<Channel> fitter, std::span<const std::uint8_t> file,
                                         const Header& header) {
    const std::vector<Argb> palette = readPalette(file, header);
    const std::size_t rowBytes = std::size_t(header.width) * decodedPixelBytes(header);
    const auto addDecoded = [&](int y, const std::uint8_t* row) {
        if (header.indexed()) {
            fitter.addRow(y, [&](std::size_t x) { return palette[row[x]]; });
        } else {
            fitter.addRow(y, [&](std::size_t x) {
                Argb colour = 0;
                std::memcpy(&colour, row + x * sizeof colour, sizeof colour);
                return colour;
            });
        }
    };
    if (header.compression == Compression::RunLength8 ||
        header.compression == Compression::RunLength4) {
        // A run-length stream can skip about the picture: decoded whole, at a byte a pixel.
        std::vector<std::uint8_t> indices(rowBytes * std::size_t(header.height));
        if (!decodePixels(file, header, indices, rowBytes)) return std::nullopt;
        for (int y = 0; y < header.height; ++y)
            addDecoded(y, indices.data() + std::size_t(y) * rowBytes);
        return fitter.take();
    }
    const auto stored = [&](int y) {
        const int fromBottom = header.topDown ? y : header.height - 1 - y;
        return file.data() + header.pixelOffset + std::size_t(fromBottom) * header.storedRowBytes();
    };
    if (header.compression == Compression::None && header.bitsPerPixel == 8) {
        for (int y = 0; y < header.height; ++y) {
            const std::uint8_t* const row = stored(y);
            fitter.addRow(y, [&](std::size_t x) { return palette[row[x]]; });
        }
        return fitter.take();
    }
    constexpr std::array<std::uint32_t, 3> kEightBitsEach{0xff0000, 0xff00, 0xff};
    if (header.bitsPerPixel == 32 && header.masks == kEightBitsEach) {
        for (int y = 0; y < header.height; ++y) {
            const std::uint8_t* const row = stored(y);
            fitter.addRow(y, [&](std::size_t x) {
                Argb colour = 0;
                std::memcpy(&colour, row + 4 * x, sizeof colour);
                return colour;
            });
        }
        return fitter.take();
    }
    if (header.compression == Compression::None && header.bitsPerPixel == 24) {
        for (int y = 0; y < header.height; ++y) {
            const std::uint8_t* const row = stored(y);
            fitter.addRow(y, [&](std::size_t x) {
                const std::uint8_t* const bgr = row + 3 * x;
                return Argb{bgr[2]} << 16 | Argb{bgr[1]} << 8 | bgr[0];
            });
        }
        return fitter.take();
    }
    // Any other uncompressed picture a row at a time: each stored row is a picture of one row.
    std::vector<std::uint8_t> row(rowBytes);
    Header oneRow = header;
    oneRow.height = 1;
    oneRow.topDown = true;
    for (int y = 0; y < header.height; ++y) {
        oneRow.pixelOffset = std::size_t(stored(y) - file.data());
        if (!decodePixels(file, oneRow, row, rowBytes)) return std::nullopt;
        addDecoded(y, row.data());
    }
    return fitter.take();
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
    Bins columns = binsOf(header.width, width);
    Bins rows = binsOf(header.height, height);
    // The first bin is the largest: bins start at ceil(k * from / to).
    const std::uint64_t largestBlock = std::uint64_t(columns.count(0)) * rows.count(0);
    if (largestBlock * 255 <= std::numeric_limits<std::uint32_t>::max())
        return fitRows(Fitter<std::uint32_t>(std::move(columns), std::move(rows)), file, header);
    return fitRows(Fitter<std::uint64_t>(std::move(columns), std::move(rows)), file, header);
}

}  // namespace bitmap
