// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The generated set in pic/: its names, its format, how the shapes sit, and a contact sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "pictures/picture_geometry.h"
#include "pictures/shape_table.h"
#include "tests/pictures/project_shape_table.h"
#include "window/picture_files.h"

namespace {

using pictures::ShapeRow;
using pictures::ShapeTable;

const ShapeTable& table() { return pictures_test::projectShapeTable(); }

const QStringList& picFolder() {
    static const QStringList folders{QStringLiteral(CANGJIE_PIC_DIR)};
    return folders;
}

const QStringList kMarkNames{QLatin1String(pictures::kCorrectMarkName),
                             QLatin1String(pictures::kIncorrectMarkName)};

// A prompt's palette index is its ink coverage: 0 paper, 255 full ink.
constexpr int kInkLevel = 128;

QRect inkBounds(const QImage& image) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelIndex(x, y) >= kInkLevel) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

std::uint32_t u32At(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

TEST(PictureSet, HoldsExactlyTheNamedFiles) {
    QStringList expected;
    for (const ShapeRow& row : table().rows()) expected << row.name + QStringLiteral(".bmp");
    for (const QString& mark : kMarkNames) expected << mark + QStringLiteral(".bmp");
    expected.sort();
    ASSERT_EQ(expected.size(), 108);

    QStringList present =
        QDir(picFolder().front())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
    for (const QString& name : present) EXPECT_EQ(name, name.toLower());
}

// Plain BITMAPINFOHEADER, 8 bits, uncompressed, bottom-up, full palette: the most widely
// read form of BMP. And each decodes at the size drawn for its box.
TEST(PictureSet, EachIsAPlain8BitBitmapOfItsSize) {
    QStringList names;
    for (const ShapeRow& row : table().rows()) names << row.name;
    names << kMarkNames;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QSize expected =
            kMarkNames.contains(name) ? pictures::kMarkSize : pictures::kPromptSize;
        QFile file(QDir(picFolder().front()).filePath(name + QStringLiteral(".bmp")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GE(bytes.size(), 54 + 1024);
        EXPECT_EQ(bytes.left(2), QByteArray("BM"));
        EXPECT_EQ(u32At(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
        EXPECT_EQ(u32At(bytes, 14), 40u);
        EXPECT_EQ(static_cast<int>(u32At(bytes, 18)), expected.width());
        EXPECT_EQ(static_cast<int>(u32At(bytes, 22)), expected.height());
        EXPECT_EQ(u32At(bytes, 28) & 0xFFFF, 8u);  // bits per pixel
        EXPECT_EQ(u32At(bytes, 30), 0u);           // uncompressed

        const std::optional<QImage> image = window::loadPicture(picFolder(), name);
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->size(), expected);
        EXPECT_EQ(image->format(), QImage::Format_Indexed8);
    }
}

// Large, centred and clear of the edges, so nothing is cut off when stretched to the box.
TEST(PictureSet, ShapesAreCentredLargeAndUnclipped) {
    const QSize size = pictures::kPromptSize;
    const int marginX = size.width() / 10;
    const int marginY = size.height() / 10;
    for (const ShapeRow& row : table().rows()) {
        SCOPED_TRACE(row.name.toStdString());
        const std::optional<QImage> image = window::loadPicture(picFolder(), row.name);
        ASSERT_TRUE(image.has_value());
        const QRect ink = inkBounds(*image);
        ASSERT_FALSE(ink.isEmpty()) << "no ink";
        EXPECT_GE(ink.left(), marginX);
        EXPECT_GE(ink.top(), marginY);
        EXPECT_LE(ink.right(), size.width() - 1 - marginX);
        EXPECT_LE(ink.bottom(), size.height() - 1 - marginY);
        EXPECT_LE(std::abs(ink.center().x() - size.width() / 2), 3);
        EXPECT_LE(std::abs(ink.center().y() - size.height() / 2), 3);
        // Even a dot is big enough to read at a glance.
        EXPECT_GE(std::max(ink.width(), ink.height()), size.width() / 8);
    }
}

TEST(PictureSet, MarksAreAGreenCircleAndARedCross) {
    const std::optional<QImage> correct = window::loadPicture(picFolder(), kMarkNames[0]);
    const std::optional<QImage> incorrect = window::loadPicture(picFolder(), kMarkNames[1]);
    ASSERT_TRUE(correct.has_value());
    ASSERT_TRUE(incorrect.has_value());
    const QRgb green = correct->color(255);
    const QRgb red = incorrect->color(255);
    EXPECT_GT(qGreen(green), 2 * std::max(qRed(green), qBlue(green)));
    EXPECT_GT(qRed(red), 2 * std::max(qGreen(red), qBlue(red)));
    // A ring is empty in the middle, a cross is inked there.
    const QPoint centre(correct->width() / 2, correct->height() / 2);
    EXPECT_EQ(correct->pixelIndex(centre), 0);
    EXPECT_EQ(incorrect->pixelIndex(centre), 255);
    EXPECT_FALSE(inkBounds(*correct).isEmpty());
}

// A small fingerprint of a shape: a square around its ink, shrunk to 32 x 32.
QImage fingerprint(const QImage& image) {
    const QRect ink = inkBounds(image);
    const int side = std::max(ink.width(), ink.height());
    const QRect square(ink.center().x() - side / 2, ink.center().y() - side / 2, side, side);
    QImage gray(side, side, QImage::Format_Grayscale8);
    gray.fill(0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QPoint p = square.topLeft() + QPoint(x, y);
            if (image.rect().contains(p))
                gray.scanLine(y)[x] = static_cast<uchar>(image.pixelIndex(p));
        }
    return gray.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// 0 for the same fingerprint, 1 for two with no ink in common.
double difference(const QImage& a, const QImage& b) {
    double apart = 0;
    double inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int p = a.constScanLine(y)[x];
            const int q = b.constScanLine(y)[x];
            apart += std::abs(p - q);
            inked += std::max(p, q);
        }
    return inked > 0 ? apart / inked : 0;
}

// A learner must be able to tell which key a picture wants: two shapes answered by
// different keys never look alike. 丿 (H) and ㇓ (L) drawn from this face differ by 0.13;
// the closest honest pair, 曰 (A) and 口 (R), by 0.23. The same stroke drawn in other
// proportions is not caught here: that is for the eye, on the contact sheet.
TEST(PictureSet, ShapesOfDifferentKeysLookDifferent) {
    constexpr double kLeastDifference = 0.18;
    std::vector<std::pair<const ShapeRow*, QImage>> prints;
    for (const ShapeRow& row : table().rows()) {
        const std::optional<QImage> image = window::loadPicture(picFolder(), row.name);
        ASSERT_TRUE(image.has_value()) << row.name.toStdString();
        prints.emplace_back(&row, fingerprint(*image));
    }
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j) {
            if (prints[i].first->key == prints[j].first->key) continue;
            EXPECT_GT(difference(prints[i].second, prints[j].second), kLeastDifference)
                << prints[i].first->name.toStdString() << " and "
                << prints[j].first->name.toStdString() << " look alike";
        }
}

// Same table, same face, same bytes: drawing the set again reproduces pic/ exactly.
TEST(PictureSet, GeneratorGivesTheSameBytes) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    generator.start(QStringLiteral(GENERATE_PICTURES),
                    {QStringLiteral(CANGJIE_SHAPE_TABLE), out.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0);

    const QStringList fresh = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(fresh, QDir(picFolder().front()).entryList(QDir::Files, QDir::Name));
    for (const QString& name : fresh) {
        SCOPED_TRACE(name.toStdString());
        QFile again(QDir(out.path()).filePath(name));
        QFile built(QDir(picFolder().front()).filePath(name));
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        EXPECT_TRUE(again.readAll() == built.readAll());
    }
}

// All the pictures on one page, for a person to look over: artifacts/pictures.png.
TEST(PictureSet, ContactSheet) {
    constexpr int kColumns = 12;
    const QSize cell(pictures::kPromptBox / 3);
    constexpr int kLabel = 22;
    QStringList names;
    for (const ShapeRow& row : table().rows()) names << row.name;
    names << kMarkNames;
    const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;

    QImage sheet(kColumns * (cell.width() + 8) + 8, rows * (cell.height() + kLabel + 8) + 8,
                 QImage::Format_RGB32);
    sheet.fill(Qt::lightGray);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = painter.font();
    font.setPixelSize(16);
    painter.setFont(font);
    for (int i = 0; i < names.size(); ++i) {
        const QPoint origin(8 + (i % kColumns) * (cell.width() + 8),
                            8 + (i / kColumns) * (cell.height() + kLabel + 8));
        const QRect box(origin, cell);
        const std::optional<QImage> image = window::loadPicture(picFolder(), names[i]);
        EXPECT_TRUE(image.has_value()) << names[i].toStdString();
        if (image) painter.drawImage(box, *image);  // stretched, as the window shows it
        const ShapeRow* const row = table().find(names[i]);
        const QString label =
            row ? QStringLiteral("%1  %2").arg(names[i]).arg(QChar(row->key)) : names[i];
        painter.setPen(Qt::black);
        painter.drawText(QRect(origin.x(), box.bottom() + 2, cell.width(), kLabel), Qt::AlignCenter,
                         label);
    }
    painter.end();
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(ARTIFACT_DIR)));
    const QString path =
        QDir(QStringLiteral(ARTIFACT_DIR)).filePath(QStringLiteral("pictures.png"));
    EXPECT_TRUE(sheet.save(path, "PNG")) << path.toStdString();
}

}  // namespace
