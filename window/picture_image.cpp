// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_image.h"

#include <QCoreApplication>
#include <QList>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "form/picture_files.h"

namespace window {
namespace {

std::filesystem::path pathOf(const QString& folder) {
    return std::filesystem::path(folder.toStdU16String());
}

QString textOf(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace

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

std::optional<QImage> decodePicture(const QByteArray& bytes) {
    const std::span<const std::uint8_t> file(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
    const auto picture = bitmap::decodePicture(file, form::kMaxPicturePixels);
    if (!picture) return std::nullopt;
    QImage image = imageOf(*picture);
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QImage> loadPicture(const QStringList& folders, const QString& name) {
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(pathOf(folder));
    const auto picture = form::PictureFiles(std::move(paths)).read(name.toStdString());
    if (!picture) return std::nullopt;
    QImage image = imageOf(*picture);
    if (image.isNull()) return std::nullopt;
    return image;
}

QStringList pictureFolders() {
    QStringList folders;
    for (const auto& folder :
         form::pictureFoldersBeside(pathOf(QCoreApplication::applicationDirPath())))
        folders << textOf(folder);
    return folders;
}

std::uint64_t maxPicturePixels() { return form::kMaxPicturePixels; }

}  // namespace window
