// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the picture files lie and how one is read: no cache, a bounded decode.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace window {

// The folders searched for the pictures, in order: "pic" beside the executable, then the
// installed data folder found relative to it (../share/cangjie-drill/pic).
QStringList pictureFolders();

// Reads "<name>.bmp" from the first folder that has a readable, sane bitmap of that name;
// the file is read again on every call. Nothing when no folder has one. Whatever the
// files hold, it never crashes, never blocks on a non-file and never allocates for a
// header that claims absurd dimensions. Given the box it is shown in (device pixels), a
// picture much larger than the box comes fitted to it (bitmap::fitsWhileDecoding).
std::optional<QImage> loadPicture(const QStringList& folders, const QString& name, QSize box = {});

// The most pixels a picture may have: as many as fit Qt's image allocation limit
// (QImageReader::allocationLimit) at the 4 bytes a pixel it is shown in.
std::uint64_t maxPicturePixels();

// Decodes the bytes of a Windows bitmap (see bitmap/bitmap_header.h for what its headers
// must say), at most maxPicturePixels(), every pixel from where the file says the pixels
// are. Pixels a run-length stream skips take the palette's first colour. Nothing when
// the headers are refused or a run-length stream is broken or cut short. An indexed
// picture comes as Format_Indexed8 with a colour for every index, any other as
// Format_RGB32, and so does a picture fitted to `box` while it is decoded.
std::optional<QImage> decodePicture(const QByteArray& bytes, QSize box = {});

}  // namespace window
