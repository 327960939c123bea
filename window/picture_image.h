// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's pictures as Qt images: what the picture files read and decode, made into an
// image Qt draws. The files, the folders and the bounds are the form's.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "bitmap/bitmap_pixels.h"

namespace window {

// The decoded picture as an image: an indexed picture as Format_Indexed8 with a colour for
// every index, any other as Format_RGB32.
QImage imageOf(const bitmap::Picture& picture);

// The bytes of a Windows bitmap decoded as the picture files decode them.
std::optional<QImage> decodePicture(const QByteArray& bytes);

// "<name>.bmp" from the first of the folders with a readable, sane bitmap of that name.
std::optional<QImage> loadPicture(const QStringList& folders, const QString& name);

// The folders the program looks in, beside its executable.
QStringList pictureFolders();

// The most pixels a picture may have.
std::uint64_t maxPicturePixels();

}  // namespace window
