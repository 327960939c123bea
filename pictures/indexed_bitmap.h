// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes ink coverage as a run-length encoded 8-bit palette Windows bitmap.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <optional>
#include <vector>

#include "bitmap/bitmap_pixels.h"

namespace pictures {

// Paper blended into ink in 256 steps: index i is coverage i, so every coverage value is
// kept exactly and any BMP reader shows it.
std::vector<bitmap::Argb> inkPalette(QRgb paper, QRgb ink);

// coverage: Format_Alpha8, 0 paper to 255 ink, its pixels run-length encoded (BI_RLE8):
// line art is mostly long stretches of paper. The bytes depend on nothing but the
// arguments. Nothing when the stream, read back, would not give every pixel as drawn.
std::optional<QByteArray> encodeRunLengthBmp(const QImage& coverage, QRgb paper, QRgb ink);

}  // namespace pictures
