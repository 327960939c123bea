// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bitmap/run_length.h"

#include <algorithm>
#include <cstring>

namespace bitmap {

namespace {

// A run or an absolute run holds at most this many pixels: its count is one byte.
constexpr int kLongestRun = 255;
// A count of zero escapes; the byte after it says what follows.
constexpr std::uint8_t kEscape = 0;
constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;
// Fewer differing pixels than this cannot be an absolute run: its counts 1 and 2 are the
// end of bitmap and the delta.
constexpr int kShortestAbsolute = 3;
// A repeat this long ends an absolute run: as a run of its own it costs two bytes, where
// inside the absolute run it costs its length.
constexpr int kRepeatWorthARun = 3;

int repeatAt(const std::uint8_t* row, int from, int width) {
    int length = 1;
    while (from + length < width && length < kLongestRun && row[from + length] == row[from])
        ++length;
    return length;
}

// Differing pixels from `from`, up to the next repeat that pays as a run.
int differingAt(const std::uint8_t* row, int from, int width) {
    int end = from + 1;
    while (end < width && end - from < kLongestRun && repeatAt(row, end, width) < kRepeatWorthARun)
        ++end;
    return end - from;
}

void encodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    int x = 0;
    while (x < width) {
        const int repeat = repeatAt(row, x, width);
        if (repeat > 1) {
            out.insert(out.end(), {static_cast<std::uint8_t>(repeat), row[x]});
            x += repeat;
            continue;
        }
        const int count = differingAt(row, x, width);
        if (count < kShortestAbsolute) {
            for (const int end = x + count; x < end; ++x) out.insert(out.end(), {1, row[x]});
            continue;
        }
        out.insert(out.end(), {kEscape, static_cast<std::uint8_t>(count)});
        out.insert(out.end(), row + x, row + x + count);
        if (count % 2 != 0) out.push_back(0);  // absolute runs end on a 16-bit boundary
        x += count;
    }
}

// Walks a stream code by code with a cursor that only moves on: every pixel it passes is
// either written from the stream or skipped, and a skipped one is set to index 0 then.
class RunLengthDecoder {
public:
    RunLengthDecoder(std::span<const std::uint8_t> stream, bool nibbles, const PixelRows& pixels)
        : stream_(stream), nibbles_(nibbles), pixels_(pixels) {}

    // Every code takes two bytes, and each turn consumes at least one code.
    bool decode() {
        while (at_ + 2 <= stream_.size()) {
            const int count = stream_[at_];
            const std::uint8_t code = stream_[at_ + 1];
            at_ += 2;
            bool fine = true;
            if (count > 0) {
                fine = writeRun(count, code);
            } else if (code == kEndOfLine) {
                fine = endLine();
            } else if (code == kEndOfBitmap) {
                skipTo(0, pixels_.height);
                return true;
            } else if (code == kDelta) {
                fine = moveByDelta();
            } else {
                fine = writeAbsoluteRun(code);
            }
            if (!fine) return false;
        }
        return false;  // the stream ends before its end of bitmap
    }

private:
    // Where the cursor stands, in the picture's memory (rows top-down).
    std::uint8_t* cursor() const { return pixels_.row(pixels_.height - 1 - y_) + x_; }

    bool fitsInRow(int count) const { return y_ < pixels_.height && x_ + count <= pixels_.width; }

    // `count` pixels of one index, or of two alternating nibbles.
    bool writeRun(int count, std::uint8_t code) {
        if (!fitsInRow(count)) return false;
        std::uint8_t* const out = cursor();
        if (!nibbles_) {
            std::memset(out, code, std::size_t(count));
        } else {
            const std::uint8_t pair[2] = {std::uint8_t(code >> 4), std::uint8_t(code & 0x0f)};
            for (int i = 0; i < count; ++i) out[i] = pair[i % 2];
        }
        x_ += count;
        return true;
    }

    // `count` pixels given one by one (two to a byte in nibbles), padded to a 16-bit boundary.
    bool writeAbsoluteRun(int count) {
        const std::size_t bytes = nibbles_ ? std::size_t(count + 1) / 2 : std::size_t(count);
        const std::size_t padded = bytes + bytes % 2;
        if (!fitsInRow(count) || stream_.size() - at_ < padded) return false;
        std::uint8_t* const out = cursor();
        const std::uint8_t* const in = stream_.data() + at_;
        if (!nibbles_) {
            std::memcpy(out, in, std::size_t(count));
        } else {
            for (int i = 0; i < count; ++i) out[i] = i % 2 == 0 ? in[i / 2] >> 4 : in[i / 2] & 0x0f;
        }
        x_ += count;
        at_ += padded;
        return true;
    }

    // The rest of the row is skipped; the cursor goes to the start of the next.
    bool endLine() {
        if (y_ >= pixels_.height) return false;
        skipTo(0, y_ + 1);
        return true;
    }

    // The cursor moves right and up by the next two bytes, skipping what it passes.
    bool moveByDelta() {
        if (stream_.size() - at_ < 2) return false;
        const int x = x_ + stream_[at_];
        const int y = y_ + stream_[at_ + 1];
        at_ += 2;
        if (x > pixels_.width || y >= pixels_.height) return false;
        skipTo(x, y);
        return true;
    }

    // Sets every pixel from the cursor up to (x, y), in stream order, to index 0 and moves
    // the cursor there; y may be the row past the top, where the picture ends.
    void skipTo(int x, int y) {
        while (y_ < y) {
            std::fill(cursor(), cursor() + (pixels_.width - x_), 0);
            x_ = 0;
            ++y_;
        }
        if (y_ < pixels_.height && x > x_) {
            std::fill(cursor(), cursor() + (x - x_), 0);
            x_ = x;
        }
    }

    std::span<const std::uint8_t> stream_;
    bool nibbles_;
    PixelRows pixels_;
    std::size_t at_ = 0;
    int x_ = 0;
    int y_ = 0;  // from the bottom row up, as the stream runs
};

}  // namespace

bool PixelRows::holdsEveryRow() const {
    if (width < 1 || height < 1 || stride < std::size_t(width)) return false;
    return bytes.size() >= stride * std::size_t(height - 1) + std::size_t(width);
}

std::vector<std::uint8_t> encodeRunLength8(std::span<const std::uint8_t> indices, int width,
                                           int height, std::size_t stride) {
    std::vector<std::uint8_t> out;
    for (int y = height - 1; y >= 0; --y) {
        encodeRow(indices.data() + std::size_t(y) * stride, width, out);
        out.insert(out.end(), {kEscape, y > 0 ? kEndOfLine : kEndOfBitmap});
    }
    return out;
}

bool decodeRunLength(std::span<const std::uint8_t> stream, int bitsPerPixel,
                     const PixelRows& pixels) {
    if ((bitsPerPixel != 8 && bitsPerPixel != 4) || !pixels.holdsEveryRow()) return false;
    return RunLengthDecoder(stream, bitsPerPixel == 4, pixels).decode();
}

}  // namespace bitmap
