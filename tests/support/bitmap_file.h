// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Hand-made Windows bitmaps for the tests of good and bad picture files: the headers right,
// the pixel bytes exactly as the test gives them.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QtEndian>
#include <cstdint>
#include <initializer_list>

namespace test_support {

inline constexpr std::uint32_t kUncompressed = 0;
inline constexpr std::uint32_t kRunLength8 = 1;
inline constexpr std::uint32_t kRunLength4 = 2;

// A bottom-up bitmap of `size` with a BITMAPINFOHEADER; up to 8 bits a pixel it has a
// full grey palette, index i the grey 255 - i * 255 / (entries - 1).
inline QByteArray bitmapFile(QSize size, int bitsPerPixel, std::uint32_t compression,
                             const QByteArray& pixels) {
    const auto put = [](QByteArray& out, auto value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        out.append(bytes, sizeof value);
    };
    const int entries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    const auto pixelOffset = static_cast<std::uint32_t>(14 + 40 + 4 * entries);
    QByteArray out("BM");
    put(out, static_cast<std::uint32_t>(pixelOffset + pixels.size()));
    put(out, std::uint32_t{0});
    put(out, pixelOffset);
    put(out, std::uint32_t{40});
    put(out, static_cast<std::int32_t>(size.width()));
    put(out, static_cast<std::int32_t>(size.height()));
    put(out, std::uint16_t{1});
    put(out, static_cast<std::uint16_t>(bitsPerPixel));
    put(out, compression);
    put(out, static_cast<std::uint32_t>(pixels.size()));
    put(out, std::int32_t{3780});
    put(out, std::int32_t{3780});
    put(out, static_cast<std::uint32_t>(entries));
    put(out, std::uint32_t{0});
    for (int i = 0; i < entries; ++i) {
        const char grey = static_cast<char>(255 - i * 255 / (entries - 1));
        out.append(grey).append(grey).append(grey).append('\0');
    }
    return out + pixels;
}

// Bytes written as numbers, as a run-length stream reads best.
inline QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values) out.append(static_cast<char>(value));
    return out;
}

}  // namespace test_support
