// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The run-length streams of Windows bitmaps (BI_RLE8, BI_RLE4): written by the generator,
// walked by the loader before Qt's reader, which makes up whatever a stream leaves out.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace pictures {

// The BI_RLE8 stream of an 8-bit image (Format_Indexed8, Format_Alpha8 or Format_Grayscale8,
// one byte a pixel), rows bottom-up as a bitmap stores them: every pixel written, each row
// closed by an end of line and the last by the end of bitmap. Repeats go as runs, stretches
// of differing pixels as absolute runs where those are shorter.
QByteArray encodeRunLength8(const QImage& image);

// Walks a BI_RLE8 (bitsPerPixel 8) or BI_RLE4 (4) stream of a bottom-up image of `size`.
// True only when the stream reaches its end of bitmap within the bytes, no run or delta
// leaves the image and every pixel is written; so a truncated file, or one whose missing
// pixels a reader would make up, is refused. The work is bounded by the bytes. When
// `pixels` is given (Format_Indexed8 of `size`), the palette indices are written into it.
bool readRunLength(QByteArrayView stream, QSize size, int bitsPerPixel, QImage* pixels = nullptr);

}  // namespace pictures
