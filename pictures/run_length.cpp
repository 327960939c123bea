// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/run_length.h"

#include <cstring>

namespace pictures {

namespace {

// A run or an absolute run holds at most this many pixels: its count is one byte.
constexpr int kLongestRun = 255;
// A count of zero escapes; the byte after it says what follows.
constexpr char kEscape = 0;
constexpr char kEndOfLine = 0;
constexpr char kEndOfBitmap = 1;
constexpr uchar kDelta = 2;
// Fewer differing pixels than this cannot be an absolute run: its counts 1 and 2 are the
// end of bitmap and the delta.
constexpr int kShortestAbsolute = 3;
// A repeat this long ends an absolute run: as a run of its own it costs two bytes, where
// inside the absolute run it costs its length.
constexpr int kRepeatWorthARun = 3;

int repeatAt(const uchar* row, int from, int width) {
    int length = 1;
    while (from + length < width && length < kLongestRun && row[from + length] == row[from])
        ++length;
    return length;
}

void encodeRow(const uchar* row, int width, QByteArray& out) {
    int x = 0;
    while (x < width) {
        const int repeat = repeatAt(row, x, width);
        if (repeat > 1) {
            out.append(static_cast<char>(repeat));
            out.append(static_cast<char>(row[x]));
            x += repeat;
            continue;
        }
        // Differing pixels, up to the next repeat that pays as a run.
        int end = x + 1;
        while (end < width && end - x < kLongestRun && repeatAt(row, end, width) < kRepeatWorthARun)
            ++end;
        const int count = end - x;
        if (count < kShortestAbsolute) {
            for (; x < end; ++x) {
                out.append('\1');
                out.append(static_cast<char>(row[x]));
            }
            continue;
        }
        out.append(kEscape);
        out.append(static_cast<char>(count));
        out.append(reinterpret_cast<const char*>(row + x), count);
        if (count % 2 != 0) out.append('\0');  // absolute runs end on a 16-bit boundary
        x = end;
    }
}

}  // namespace

QByteArray encodeRunLength8(const QImage& image) {
    QByteArray out;
    for (int y = image.height() - 1; y >= 0; --y) {
        encodeRow(image.constScanLine(y), image.width(), out);
        out.append(kEscape);
        out.append(y > 0 ? kEndOfLine : kEndOfBitmap);
    }
    return out;
}

bool readRunLength(QByteArrayView stream, QSize size, int bitsPerPixel, QImage* pixels) {
    if ((bitsPerPixel != 8 && bitsPerPixel != 4) || size.isEmpty()) return false;
    if (pixels && (pixels->size() != size || pixels->format() != QImage::Format_Indexed8))
        return false;
    const qint64 width = size.width();
    const qint64 height = size.height();
    const bool nibbles = bitsPerPixel == 4;
    const auto byteAt = [&stream](qsizetype at) { return static_cast<uchar>(stream[at]); };

    qint64 x = 0;
    qint64 y = 0;  // from the bottom row up, as the stream runs
    qint64 written = 0;
    // The pixels are written through one pointer, runs a row stretch at a time: asking the
    // image for its row at every pixel would check for a copy at every pixel.
    uchar* const bits = pixels ? pixels->bits() : nullptr;
    const qsizetype stride = pixels ? pixels->bytesPerLine() : 0;
    const auto pixelAt = [&] { return bits + (height - 1 - y) * stride + x; };
    const auto put = [&](uchar index) {
        if (bits) *pixelAt() = index;
        ++x;
    };
    // Every code takes two bytes, and each turn of the loop consumes at least one code.
    for (qsizetype at = 0; at + 2 <= stream.size();) {
        const int count = byteAt(at);
        const uchar code = byteAt(at + 1);
        at += 2;
        if (count > 0) {  // `count` pixels of one index, or of two alternating nibbles
            if (y >= height || x + count > width) return false;
            if (!nibbles) {
                if (bits) std::memset(pixelAt(), code, static_cast<std::size_t>(count));
                x += count;
            } else {
                for (int i = 0; i < count; ++i) put(i % 2 == 0 ? code >> 4 : code & 0x0f);
            }
            written += count;
        } else if (code == static_cast<uchar>(kEndOfLine)) {
            if (y >= height) return false;
            x = 0;
            ++y;
        } else if (code == static_cast<uchar>(kEndOfBitmap)) {
            return written == width * height;
        } else if (code == kDelta) {
            if (at + 2 > stream.size()) return false;
            x += byteAt(at);
            y += byteAt(at + 1);
            at += 2;
            if (x > width || y >= height) return false;
        } else {  // an absolute run of `code` pixels, padded to a 16-bit boundary
            const qsizetype bytes = nibbles ? (code + 1) / 2 : code;
            if (y >= height || x + code > width || at + bytes + bytes % 2 > stream.size())
                return false;
            if (!nibbles) {
                if (bits)
                    std::memcpy(pixelAt(), stream.data() + at, static_cast<std::size_t>(code));
                x += code;
            } else {
                for (int i = 0; i < code; ++i) {
                    const uchar b = byteAt(at + i / 2);
                    put(i % 2 == 0 ? b >> 4 : b & 0x0f);
                }
            }
            written += code;
            at += bytes + bytes % 2;
        }
    }
    return false;  // the stream ends before its end of bitmap
}

}  // namespace pictures
