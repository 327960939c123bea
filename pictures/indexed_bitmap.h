// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes ink coverage as an uncompressed 8-bit palette Windows bitmap.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>

namespace pictures {

// coverage: Format_Alpha8, 0 paper to 255 ink. The palette blends paper into ink in
// 256 steps, so every coverage value is kept exactly and any BMP reader shows it.
// The bytes depend on nothing but the arguments.
QByteArray encodeIndexedBmp(const QImage& coverage, QRgb paper, QRgb ink);

}  // namespace pictures
