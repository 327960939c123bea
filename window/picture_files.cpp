// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_files.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSize>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "pictures/run_length.h"

namespace window {

namespace {

// Far above any picture of the drill, even one dropped in uncompressed, far below what
// would hurt: the decoded image is at most 4096 * 4096 * 4 bytes = 64 MiB.
constexpr qint64 kMaxFileBytes = 80LL * 1024 * 1024;
constexpr qint64 kMaxSide = 16384;
constexpr qint64 kMaxPixels = 4096LL * 4096;
constexpr int kAllocationLimitMiB = 96;

constexpr int kFileHeaderBytes = 14;
constexpr int kCoreHeaderBytes = 12;  // the old OS/2 header, 16-bit sizes

// BMP compression codes that Qt's reader decodes.
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;

// Header fields are little-endian; callers have checked that the bytes are there.
std::uint32_t u16At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

std::uint32_t u32At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

std::int32_t i32At(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// What the headers claim, when every check on them passes.
struct CheckedHeader {
    QSize size;
    int bitsPerPixel = 0;
    bool runLength = false;  // the stream is still to be walked
    qint64 pixelOffset = 0;
};

std::optional<CheckedHeader> checkedHeader(const QByteArray& bytes) {
    const qint64 fileBytes = bytes.size();
    if (fileBytes < kFileHeaderBytes + kCoreHeaderBytes) return std::nullopt;
    if (bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const qint64 pixelOffset = u32At(bytes, 10);
    const qint64 infoBytes = u32At(bytes, 14);

    qint64 width = 0;
    qint64 height = 0;  // negative: rows stored top-down
    std::uint32_t planes = 0;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kUncompressed;
    if (infoBytes == kCoreHeaderBytes) {
        width = u16At(bytes, 18);
        height = u16At(bytes, 20);
        planes = u16At(bytes, 22);
        bitsPerPixel = u16At(bytes, 24);
    } else if (infoBytes == 40 || infoBytes == 52 || infoBytes == 56 || infoBytes == 64 ||
               infoBytes == 108 || infoBytes == 124) {
        if (fileBytes < kFileHeaderBytes + infoBytes) return std::nullopt;
        width = i32At(bytes, 18);
        height = i32At(bytes, 22);
        planes = u16At(bytes, 26);
        bitsPerPixel = u16At(bytes, 28);
        compression = u32At(bytes, 30);
    } else {
        return std::nullopt;
    }

    const qint64 rows = std::llabs(height);
    if (planes != 1 || width < 1 || rows < 1) return std::nullopt;
    if (width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels) return std::nullopt;

    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return std::nullopt;
    }
    const bool packed = compression == kUncompressed ||
                        (compression == kBitFields && (bitsPerPixel == 16 || bitsPerPixel == 32));
    const bool runLength = height > 0 && ((compression == kRle8 && bitsPerPixel == 8) ||
                                          (compression == kRle4 && bitsPerPixel == 4));
    if (!packed && !runLength) return std::nullopt;

    if (pixelOffset < kFileHeaderBytes + infoBytes || pixelOffset >= fileBytes) return std::nullopt;
    const QSize size(static_cast<int>(width), static_cast<int>(rows));
    // A truncated file would otherwise decode with its missing rows made up; a run-length
    // stream is walked by the caller.
    if (packed) {
        const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
        if (pixelOffset + stride * rows > fileBytes) return std::nullopt;
    }
    return CheckedHeader{size, static_cast<int>(bitsPerPixel), runLength, pixelOffset};
}

// An 8-bit run-length file (what the drill ships), its stream decoded by the walk that
// checks it. Qt's reader takes such a stream a byte at a time through its device, several
// times slower; it still reads every other kind of file. Nullopt: not such a file, a
// palette it is left to judge, or a broken stream.
std::optional<QImage> decodeRunLength8(const QByteArray& bytes, QSize size) {
    const qint64 infoBytes = u32At(bytes, 14);
    if (infoBytes == kCoreHeaderBytes || u32At(bytes, 30) != kRle8 || u16At(bytes, 28) != 8) {
        return std::nullopt;
    }
    // As Qt's reader takes them: the colours in use, or all 256 when the header says none.
    const std::uint32_t used = u32At(bytes, 46);
    const qint64 colours = used != 0 ? used : 256;
    const qint64 paletteAt = kFileHeaderBytes + infoBytes;
    const qint64 pixelOffset = u32At(bytes, 10);
    if (colours > 256 || paletteAt + 4 * colours > pixelOffset) return std::nullopt;
    QList<QRgb> table;
    table.reserve(colours);
    for (qint64 i = 0; i < colours; ++i) {
        const auto* const quad =
            reinterpret_cast<const uchar*>(bytes.constData() + paletteAt + 4 * i);
        table << qRgb(quad[2], quad[1], quad[0]);  // blue, green, red, unused
    }
    QImage image(size, QImage::Format_Indexed8);
    if (image.isNull()) return std::nullopt;
    image.setColorTable(table);
    if (!pictures::readRunLength(QByteArrayView(bytes).sliced(pixelOffset), size, 8, &image)) {
        return std::nullopt;
    }
    return image;
}

}  // namespace

QStringList pictureFolders() {
    const QDir exeDir(QCoreApplication::applicationDirPath());
    return {exeDir.filePath(QStringLiteral("pic")),
            QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/cangjie-drill/pic")))};
}

std::optional<QImage> decodePicture(const QByteArray& bytes) {
    const std::optional<CheckedHeader> header = checkedHeader(bytes);
    if (!header) return std::nullopt;
    const QSize size = header->size;
    if (header->runLength) {
        // The shipped pictures are decoded by the walk that checks them, once. Any other
        // stream is walked only to check it: Qt's reader makes up what a stream leaves out.
        if (auto image = decodeRunLength8(bytes, size)) return image;
        if (!pictures::readRunLength(QByteArrayView(bytes).sliced(header->pixelOffset), size,
                                     header->bitsPerPixel)) {
            return std::nullopt;
        }
    }

    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    // Straight to the built-in BMP reader: otherwise every image plugin (GIF, ICO, JPEG, SVG
    // and the SVG library) is loaded at start-up to be asked whether it knows the bytes.
    reader.setAutoDetectImageFormat(false);
    // A second bound in case the decoder and the check above ever disagree.
    reader.setAllocationLimit(kAllocationLimitMiB);
    QImage image;
    if (!reader.read(&image) || image.isNull() || image.size() != size) return std::nullopt;
    return image;
}

std::optional<QImage> loadPicture(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name + QStringLiteral(".bmp"));
        // A regular file only (symbolic links followed): a directory, a FIFO or a device
        // of that name is skipped, never opened, so nothing can block here.
        const QFileInfo info(path);
        if (!info.isFile() || info.size() > kMaxFileBytes) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // One byte more than the file had, to notice one that grew since it was looked at.
        const QByteArray bytes = file.read(std::min(file.size(), kMaxFileBytes) + 1);
        if (bytes.size() > kMaxFileBytes) continue;
        if (std::optional<QImage> image = decodePicture(bytes)) return image;
    }
    return std::nullopt;
}

QString missingMarksMessage(const QStringList& files, const QStringList& folders) {
    QString text = QStringLiteral(
        "找不到或無法讀取答對、答錯的記號圖片，程式無法執行。\n\n"
        "要找的檔案：\n");
    for (const QString& file : files) text += QStringLiteral("  ") + file + u'\n';
    text += QStringLiteral("\n找過的資料夾：\n");
    for (const QString& folder : folders)
        text += QStringLiteral("  ") + QDir::toNativeSeparators(folder) + u'\n';
    return text.trimmed();
}

}  // namespace window
