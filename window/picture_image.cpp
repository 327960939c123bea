// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_image.h"

#include <QList>
#include <cstring>

namespace window {

QImage imageOf(const bitmap::Picture& picture) {
    const bitmap::Header& header = picture.header;
    QImage image(header.width, header.height,
                 header.indexed() ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) return image;
    if (header.indexed())
        image.setColorTable(QList<QRgb>(picture.palette.cbegin(), picture.palette.cend()));
    // Row by row: Qt pads its rows to 4 bytes, the decoder does not.
    const std::size_t rowBytes =
        static_cast<std::size_t>(header.width) * bitmap::decodedPixelBytes(header);
    for (int y = 0; y < header.height; ++y) {
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return image;
}

}  // namespace window
