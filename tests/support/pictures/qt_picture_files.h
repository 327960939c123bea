// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's picture files as Qt images, for the tests, the fuzzers and the benchmarks:
// read and decoded as the window reads them, through the form's picture files.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace test_support {

// The bytes of a Windows bitmap decoded as the picture files decode them.
std::optional<QImage> decodePicture(const QByteArray& bytes);

// "<name>.bmp" from the first of the folders with a readable, sane bitmap of that name.
std::optional<QImage> loadPicture(const QStringList& folders, const QString& name);

// The folders the program looks in, beside the running executable.
QStringList pictureFolders();

// The most pixels a picture may have.
std::uint64_t maxPicturePixels();

}  // namespace test_support
