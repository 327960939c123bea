// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes ink coverage as an 8-bit palette Windows bitmap, uncompressed or run-length encoded.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <optional>

namespace pictures {

// coverage: Format_Alpha8, 0 paper to 255 ink. The palette blends paper into ink in
// 256 steps, so every coverage value is kept exactly and any BMP reader shows it.
// The bytes depend on nothing but the arguments.
QByteArray encodeIndexedBmp(const QImage& coverage, QRgb paper, QRgb ink);

// The same picture with its pixels run-length encoded (BI_RLE8): line art is mostly long
// stretches of paper. Nothing when the stream, read back, would not give every pixel as
// drawn.
std::optional<QByteArray> encodeRunLengthBmp(const QImage& coverage, QRgb paper, QRgb ink);

}  // namespace pictures
