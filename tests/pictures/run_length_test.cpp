// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The writer's run-length bitmaps, read back as the program reads a picture: every pixel as
// it was given, whatever the runs of the row.
#include <gtest/gtest.h>

#include <QPainter>
#include <QtEndian>
#include <functional>

#include "pictures/indexed_bitmap.h"
#include "tests/support/bitmap_file.h"
#include "tests/support/pictures/qt_picture_files.h"

namespace {

QImage coverage(QSize size, const std::function<int(int x, int y)>& level) {
    QImage image(size, QImage::Format_Alpha8);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.scanLine(y)[x] = static_cast<uchar>(level(x, y));
    return image;
}

struct Drawing {
    const char* name;
    std::function<QImage()> coverage;
};

void PrintTo(const Drawing& c, std::ostream* os) { *os << c.name; }

const Drawing kDrawings[] = {
    {"paper_only",
     [] {
         return coverage({866, 3}, [](int, int) { return 0; });
     }},
    {"ink_only",
     [] {
         return coverage({5, 4}, [](int, int) { return 255; });
     }},
    {"one_pixel",
     [] {
         return coverage({1, 1}, [](int, int) { return 9; });
     }},
    {"one_column",
     [] {
         return coverage({1, 6}, [](int, int y) { return y * 40; });
     }},
    {"two_differing_pixels",
     [] {
         return coverage({2, 2}, [](int x, int y) { return x + 2 * y; });
     }},
    {"three_differing_pixels",
     [] {
         return coverage({3, 1}, [](int x, int) { return 5 - x; });
     }},
    {"odd_stretch_of_differing_pixels",
     [] {
         return coverage({7, 2}, [](int x, int y) { return x * 30 + y; });
     }},
    {"repeats_longer_than_a_run",
     [] {
         return coverage({700, 2}, [](int x, int y) { return x < 600 - y ? 0 : 200; });
     }},
    {"differing_pixels_longer_than_an_absolute_run",
     [] {
         return coverage({600, 2}, [](int x, int y) { return (x * 7 + y) % 256; });
     }},
    {"short_repeats_among_differing_pixels",
     [] {
         return coverage({97, 5}, [](int x, int y) { return ((x + y) / (1 + x % 4)) % 256; });
     }},
    {"anti_aliased_line_art",
     [] {
         QImage image(200, 120, QImage::Format_Alpha8);
         image.fill(0);
         QPainter painter(&image);
         painter.setRenderHint(QPainter::Antialiasing);
         painter.setPen(QPen(Qt::black, 9));
         painter.drawEllipse(QRectF(20.5, 10.3, 150, 90));
         painter.drawLine(QPointF(3, 117), QPointF(197, 4));
         return image;
     }},
};

class RunLengthBitmap : public ::testing::TestWithParam<Drawing> {};

TEST_P(RunLengthBitmap, ReadsBackAsDrawn) {
    const QImage drawn = GetParam().coverage();
    const std::optional<QByteArray> bytes =
        pictures::encodeRunLengthBmp(drawn, qRgb(255, 255, 255), qRgb(0, 0, 0));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes->constData() + 30), 1u);  // BI_RLE8
    const std::optional<QImage> image = test_support::decodePicture(*bytes);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), drawn.size());
    ASSERT_EQ(image->format(), QImage::Format_Indexed8);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_EQ(image->pixelIndex(x, y), drawn.constScanLine(y)[x]) << x << ", " << y;
    // And the colours are the uncompressed file's.
    EXPECT_EQ(image->colorTable(),
              test_support::decodePicture(
                  test_support::uncompressedBitmap8(
                      drawn, pictures::inkPalette(qRgb(255, 255, 255), qRgb(0, 0, 0))))
                  .value_or(QImage())
                  .colorTable());
}

INSTANTIATE_TEST_SUITE_P(Drawings, RunLengthBitmap, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

// Paper costs two bytes for each run of up to 255 pixels and two to close the row: a blank
// row of a prompt's width is a few bytes, where uncompressed it is its width.
TEST(RunLengthBitmap, WritesAStretchOfPaperAsFewRuns) {
    const QImage blank = coverage({866, 962}, [](int, int) { return 0; });
    const QByteArray bytes =
        pictures::encodeRunLengthBmp(blank, qRgb(255, 255, 255), qRgb(0, 0, 0)).value();
    const qsizetype headers = qFromLittleEndian<quint32>(bytes.constData() + 10);
    const qsizetype runsPerRow = (866 + 254) / 255;
    EXPECT_EQ(bytes.size() - headers, 962 * (2 * runsPerRow + 2));
}

// Nothing to write: no stream could give the pixels of an empty image.
TEST(RunLengthBitmap, RefusesAnImageWithoutPixels) {
    EXPECT_FALSE(
        pictures::encodeRunLengthBmp(QImage(), qRgb(255, 255, 255), qRgb(0, 0, 0)).has_value());
}

}  // namespace
