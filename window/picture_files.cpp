// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <span>

#include "bitmap/bitmap_header.h"
#include "bitmap/bitmap_pixels.h"
#include "bitmap/fitted_decode.h"

namespace window {

namespace {

// A picture is shown 4 bytes a pixel, whatever its file holds.
constexpr std::uint64_t kShownPixelBytes = 4;
// Room in a file for its headers and palette beside the largest picture's pixels.
constexpr std::uint64_t kHeaderRoom = 1024 * 1024;

// Qt's image allocation limit in bytes (QImageReader::allocationLimit: 128 MB in Qt 6.4
// unless QT_IMAGEIO_MAXALLOC or the program sets another). 0, no limit: as much as the
// largest sides allow.
std::uint64_t allocationLimitBytes() {
    const int megabytes = QImageReader::allocationLimit();
    if (megabytes <= 0)
        return std::uint64_t{bitmap::kMaxSide} * bitmap::kMaxSide * kShownPixelBytes;
    return std::uint64_t(megabytes) * 1024 * 1024;
}

// The file at `path` when it is a regular file of at most `maxBytes`. Opened without
// blocking and then looked at, so a FIFO or a device put in a picture's place is never
// waited on, and the file read is the one looked at.
std::optional<QByteArray> readRegularFile(const QString& path, std::uint64_t maxBytes) {
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        std::uint64_t(status.st_size) > maxBytes)
        return std::nullopt;
    // One byte more than the file had, to notice one that grew since it was looked at.
    QByteArray bytes = file.read(status.st_size + 1);
    if (std::uint64_t(bytes.size()) > maxBytes) return std::nullopt;
    return bytes;
}

}  // namespace

QStringList pictureFolders() {
    const QDir exeDir(QCoreApplication::applicationDirPath());
    return {exeDir.filePath(QStringLiteral("pic")),
            QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/cangjie-drill/pic")))};
}

std::uint64_t maxPicturePixels() { return allocationLimitBytes() / kShownPixelBytes; }

std::optional<QImage> decodePicture(const QByteArray& bytes, QSize box) {
    const std::span<const std::uint8_t> file(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()),
        static_cast<std::size_t>(bytes.size()));
    const std::optional<bitmap::Header> header = bitmap::readHeader(file, maxPicturePixels());
    if (!header) return std::nullopt;
    if (bitmap::fitsWhileDecoding(*header, box.width(), box.height())) {
        const auto fitted = bitmap::decodeFitted(file, *header, box.width(), box.height());
        if (!fitted) return std::nullopt;
        QImage image(box, QImage::Format_RGB32);
        if (image.isNull()) return std::nullopt;
        for (int y = 0; y < box.height(); ++y)
            std::copy_n(fitted->data() + std::size_t(y) * std::size_t(box.width()), box.width(),
                        reinterpret_cast<QRgb*>(image.scanLine(y)));
        return image;
    }
    // Decoded straight into the image's own buffer, by the walk that checks the pixels.
    QImage image(header->width, header->height,
                 header->indexed() ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    if (header->indexed()) {
        const std::vector<bitmap::Argb> palette = bitmap::readPalette(file, *header);
        image.setColorTable(QList<QRgb>(palette.cbegin(), palette.cend()));
    }
    const std::span<std::uint8_t> pixels(image.bits(),
                                         static_cast<std::size_t>(image.sizeInBytes()));
    if (!bitmap::decodePixels(file, *header, pixels,
                              static_cast<std::size_t>(image.bytesPerLine())))
        return std::nullopt;
    return image;
}

std::optional<QImage> loadPicture(const QStringList& folders, const QString& name, QSize box) {
    const std::uint64_t maxFileBytes = allocationLimitBytes() + kHeaderRoom;
    for (const QString& folder : folders) {
        const auto bytes =
            readRegularFile(QDir(folder).filePath(name + QStringLiteral(".bmp")), maxFileBytes);
        if (!bytes) continue;
        if (std::optional<QImage> image = decodePicture(*bytes, box)) return image;
    }
    return std::nullopt;
}

}  // namespace window
