// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/pictures/qt_picture_files.h"

#include <QCoreApplication>
#include <filesystem>
#include <span>
#include <vector>

#include "form/picture_files.h"
#include "window/picture_image.h"

namespace test_support {
namespace {

// Going through UTF-16 keeps non-ASCII folder names intact in the std::filesystem path.
std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdU16String());
}

// No picture and a picture that converts to a null image both give nothing, so callers see a
// single empty case.
std::optional<QImage> shown(const std::optional<bitmap::Picture>& picture) {
    if (!picture) return std::nullopt;
    QImage image = window::imageOf(*picture);
    if (image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

// Decodes with the form's own pixel limit, so a test sees exactly what the form would accept or
// refuse.
std::optional<QImage> decodePicture(const QByteArray& bytes) {
    const std::span<const std::uint8_t> file(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
    return shown(bitmap::decodePicture(file, form::kMaxPicturePixels));
}

std::optional<QImage> loadPicture(const QStringList& folders, const QString& name) {
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(pathOf(folder));
    return shown(form::PictureFiles(std::move(paths)).read(name.toStdString()));
}

// Asks the form which folders sit beside the test binary's directory, and converts each back
// through UTF-16.
QStringList pictureFolders() {
    QStringList folders;
    for (const auto& folder :
         form::pictureFoldersBeside(pathOf(QCoreApplication::applicationDirPath())))
        folders << QString::fromStdU16String(folder.u16string());
    return folders;
}

// The same limit decodePicture passes to the decoder.
std::uint64_t maxPicturePixels() { return form::kMaxPicturePixels; }

}  // namespace test_support
