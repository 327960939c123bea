// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any bytes as a picture file: a picture within the size bounds, or none. Never a crash,
// never an allocation for what a header merely claims.
#include <QByteArray>
#include <QImage>
#include <cstddef>
#include <cstdint>

#include "window/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto image = window::decodePicture(bytes)) {
        if (image->isNull()) __builtin_trap();
        if (image->width() > 16384 || image->height() > 16384) __builtin_trap();
        if (static_cast<qint64>(image->width()) * image->height() > 4096LL * 4096) __builtin_trap();
    }
    return 0;
}
