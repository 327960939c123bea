// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the picture files lie and how one is read: no cache, a bounded decode.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace window {

// The folders searched for the pictures, in order: "pic" beside the executable, then the
// installed data folder found relative to it (../share/cangjie-drill/pic).
QStringList pictureFolders();

// Reads "<name>.bmp" from the first folder that has a readable, sane bitmap of that name;
// the file is read again on every call. Nothing when no folder has one. Whatever the
// files hold, it never crashes, never blocks on a non-file and never allocates for a
// header that claims absurd dimensions.
std::optional<QImage> loadPicture(const QStringList& folders, const QString& name);

// Decodes the bytes of a Windows bitmap after checking its headers: the magic, a known
// header size, at most 16384 pixels a side and 4096 x 4096 pixels in all, a known
// bit depth and compression, and every pixel present: all rows in the file when
// uncompressed, a run-length stream that writes every pixel and reaches its end of bitmap
// when run-length encoded. Nothing otherwise.
std::optional<QImage> decodePicture(const QByteArray& bytes);

// The text of the box shown when a mark cannot be loaded at start-up: what is wrong,
// the files that could not be read ("correct.bmp" ...) and the folders searched.
QString missingMarksMessage(const QStringList& files, const QStringList& folders);

}  // namespace window
