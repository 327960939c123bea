// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fitting a loaded picture to its box: an 8-bit palette picture of twice the box is halved
// by averaging each 2 x 2 block, anything else is left for the label to scale.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <utility>

#include "window/picture_fit.h"

namespace {

// A palette of unrelated colours, so that a block averaged from the wrong pixels shows.
QList<QRgb> colourfulPalette(bool withAlpha = false) {
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette << qRgba((i * 37) % 256, (i * 91 + 13) % 256, (i * 53 + 200) % 256,
                         withAlpha ? i : 255);
    return palette;
}

// Twice `box`: plain stretches (as line art mostly is) broken by pixels of many indices.
QImage palettePicture(QSize box, bool withAlpha = false) {
    QImage picture(box * 2, QImage::Format_Indexed8);
    picture.setColorTable(colourfulPalette(withAlpha));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.scanLine(y)[x] = x < picture.width() / 2 ? 7 : (x * 7 + y * 13) % 256;
    return picture;
}

// Each channel the rounded average of the block's four, as a smooth halving gives it.
QRgb averageOfBlock(const QImage& picture, int x, int y) {
    int red = 0;
    int green = 0;
    int blue = 0;
    for (const QPoint p : {QPoint(2 * x, 2 * y), QPoint(2 * x + 1, 2 * y), QPoint(2 * x, 2 * y + 1),
                           QPoint(2 * x + 1, 2 * y + 1)}) {
        const QRgb colour = picture.pixel(p);
        red += qRed(colour);
        green += qGreen(colour);
        blue += qBlue(colour);
    }
    return qRgb((red + 2) / 4, (green + 2) / 4, (blue + 2) / 4);
}

struct FitCase {
    const char* name;
    std::function<QImage()> picture;
    QSize box;
    bool halved;  // or else returned as it is
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PictureFit, HalvesByBlockAveragesOrLeavesThePictureAlone) {
    const QImage picture = GetParam().picture();
    const QImage fitted = window::fittedToBox(picture, GetParam().box);
    if (!GetParam().halved) {
        EXPECT_EQ(fitted, picture);
        return;
    }
    ASSERT_EQ(fitted.size(), GetParam().box);
    int differing = 0;
    for (int y = 0; y < fitted.height(); ++y)
        for (int x = 0; x < fitted.width(); ++x) {
            if (fitted.pixel(x, y) == averageOfBlock(picture, x, y)) continue;
            if (++differing <= 3)
                ADD_FAILURE() << "block " << x << ", " << y << ": " << std::hex
                              << fitted.pixel(x, y) << " not " << averageOfBlock(picture, x, y);
        }
    EXPECT_EQ(differing, 0);
}

const FitCase kFitCases[] = {
    {"twice_the_box",
     [] {
         return palettePicture({16, 6});
     },
     {16, 6},
     true},
    {"width_not_a_multiple_of_four",
     [] {
         return palettePicture({11, 5});
     },
     {11, 5},
     true},
    {"narrower_than_four_blocks",
     [] {
         return palettePicture({3, 2});
     },
     {3, 2},
     true},
    {"the_size_of_the_box",
     [] {
         return palettePicture({8, 4});
     },
     {16, 8},
     false},
    {"not_exactly_twice",
     [] {
         return palettePicture({8, 4});
     },
     {7, 4},
     false},
    {"palette_with_alpha",
     [] {
         return palettePicture({8, 4}, true);
     },
     {8, 4},
     false},
    {"colour_picture",
     [] {
         return palettePicture({8, 4}).convertToFormat(QImage::Format_RGB32);
     },
     {8, 4},
     false},
};

INSTANTIATE_TEST_SUITE_P(Pictures, PictureFit, ::testing::ValuesIn(kFitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A picture handed over is fitted in its own buffer, so that a prompt never holds two; one
// still shared is fitted in a copy and left as it was. Rows of 22 bytes are stored in 24:
// the fitted rows must not run into the rows they are made from.
TEST(PictureFitBuffer, FitsAHandedOverPictureInPlaceAndASharedOneInACopy) {
    QImage picture = palettePicture({11, 5});
    const QImage untouched = picture.copy();
    const QImage fromShared = window::fittedToBox(picture, {11, 5});
    EXPECT_EQ(picture, untouched);

    const uchar* const buffer = picture.constBits();
    const QImage fitted = window::fittedToBox(std::move(picture), {11, 5});
    EXPECT_EQ(fitted.constBits(), buffer);
    EXPECT_EQ(fitted, fromShared);
    EXPECT_EQ(fitted.pixel(10, 4), averageOfBlock(untouched, 10, 4));
}
