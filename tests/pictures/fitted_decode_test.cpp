// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A large picture decoded straight to its box: each box pixel the average of the block of
// picture pixels that falls in it, in every stored form, against the whole picture decoded.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "bitmap/bitmap_pixels.h"
#include "bitmap/bitmap_writer.h"
#include "bitmap/fitted_decode.h"

namespace {

using bitmap::Argb;
using bitmap::Compression;

// Unrelated colours, so that a block averaged from the wrong pixels shows.
std::vector<Argb> colourfulPalette(int entries) {
    std::vector<Argb> palette;
    for (int i = 0; i < entries; ++i)
        palette.push_back(0xff000000 | Argb((i * 37) % 256) << 16 | Argb((i * 91 + 13) % 256) << 8 |
                          Argb((i * 53 + 200) % 256));
    return palette;
}

// A width x height picture of noise, stored as the row says.
struct Stored {
    const char* name;
    int bitsPerPixel;
    bool runLength;
};

void PrintTo(const Stored& s, std::ostream* os) { *os << s.name; }

std::vector<std::uint8_t> noisePicture(const Stored& stored, int width, int height) {
    std::mt19937 noise(12345);
    const auto byte = [&] { return static_cast<std::uint8_t>(noise()); };
    if (stored.runLength) {
        // Runs of one index broken by stretches of many, as line art with some texture.
        std::vector<std::uint8_t> indices(std::size_t(width) * std::size_t(height));
        for (std::size_t i = 0; i < indices.size(); ++i)
            indices[i] = i / 7 % 3 == 0 ? byte() : std::uint8_t(i / 50);
        return bitmap::writeRunLength8Bitmap(indices, width, height, std::size_t(width),
                                             colourfulPalette(256), 3780)
            .value_or(std::vector<std::uint8_t>());
    }
    const std::size_t stride =
        (std::size_t(width) * std::size_t(stored.bitsPerPixel) + 31) / 32 * 4;
    std::vector<std::uint8_t> pixels(stride * std::size_t(height));
    for (auto& b : pixels) b = byte();
    const std::vector<Argb> palette =
        stored.bitsPerPixel <= 8 ? colourfulPalette(1 << stored.bitsPerPixel) : std::vector<Argb>();
    return bitmap::writeBitmap({width, height, stored.bitsPerPixel}, palette, pixels);
}

// The colour of pixel (x, y) of a wholly decoded picture.
Argb colourAt(const bitmap::Picture& picture, int x, int y) {
    const std::size_t at = std::size_t(y) * std::size_t(picture.header.width) + std::size_t(x);
    if (picture.header.indexed()) return picture.palette[picture.pixels[at]];
    Argb colour = 0;
    std::memcpy(&colour, picture.pixels.data() + at * sizeof colour, sizeof colour);
    return colour;
}

class FittedDecode : public ::testing::TestWithParam<Stored> {};

// 60 x 45 into 12 x 9: blocks of 5 x 5.
TEST_P(FittedDecode, EachBoxPixelIsTheAverageOfItsBlock) {
    constexpr int kWidth = 60, kHeight = 45, kBoxWidth = 12, kBoxHeight = 9;
    const std::vector<std::uint8_t> file = noisePicture(GetParam(), kWidth, kHeight);
    const auto whole = bitmap::decodePicture(file, 1 << 20);
    ASSERT_TRUE(whole.has_value());
    const auto fitted = bitmap::decodeFitted(file, whole->header, kBoxWidth, kBoxHeight);
    ASSERT_TRUE(fitted.has_value());
    ASSERT_EQ(fitted->size(), std::size_t(kBoxWidth * kBoxHeight));
    for (int by = 0; by < kBoxHeight; ++by) {
        for (int bx = 0; bx < kBoxWidth; ++bx) {
            int sums[3] = {};
            for (int y = by * 5; y < by * 5 + 5; ++y)
                for (int x = bx * 5; x < bx * 5 + 5; ++x)
                    for (int c = 0; c < 3; ++c)
                        sums[c] += colourAt(*whole, x, y) >> (16 - 8 * c) & 0xff;
            const Argb expected = 0xff000000 | Argb((sums[0] + 12) / 25) << 16 |
                                  Argb((sums[1] + 12) / 25) << 8 | Argb((sums[2] + 12) / 25);
            ASSERT_EQ((*fitted)[std::size_t(by * kBoxWidth + bx)], expected)
                << "box pixel " << bx << ", " << by;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryStoredForm, FittedDecode,
    ::testing::Values(Stored{"one_bit", 1, false}, Stored{"four_bits", 4, false},
                      Stored{"eight_bits", 8, false}, Stored{"run_length_8", 8, true},
                      Stored{"sixteen_bits", 16, false}, Stored{"twenty_four_bits", 24, false},
                      Stored{"thirty_two_bits", 32, false}),
    [](const ::testing::TestParamInfo<Stored>& info) { return std::string(info.param.name); });

// Sizes that do not divide: blocks of unequal size, each averaged over its own count.
TEST(FittedDecodeSizes, APlainPictureStaysPlainWhateverTheSizes) {
    constexpr Argb kColour = 0xff3c8af1;
    for (const auto& [width, height, boxWidth, boxHeight] :
         {std::array{61, 47, 12, 9}, std::array{1000, 3, 7, 2}, std::array{13, 13, 13, 13}}) {
        SCOPED_TRACE(::testing::Message()
                     << width << " x " << height << " into " << boxWidth << " x " << boxHeight);
        const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
        const std::vector<std::uint8_t> file =
            bitmap::writeBitmap({width, height, 8}, std::vector<Argb>{0xff000000, kColour},
                                std::vector<std::uint8_t>(stride * std::size_t(height), 1));
        const auto header = bitmap::readHeader(file, 1 << 20);
        ASSERT_TRUE(header.has_value());
        const auto fitted = bitmap::decodeFitted(file, *header, boxWidth, boxHeight);
        ASSERT_TRUE(fitted.has_value());
        EXPECT_EQ(*fitted, std::vector<Argb>(std::size_t(boxWidth * boxHeight), kColour));
    }
}

TEST(FittedDecodeSizes, RefusesABoxLargerThanThePictureAndABrokenStream) {
    const std::vector<std::uint8_t> file = noisePicture({"", 8, true}, 40, 40);
    auto header = bitmap::readHeader(file, 1 << 20);
    ASSERT_TRUE(header.has_value());
    EXPECT_FALSE(bitmap::decodeFitted(file, *header, 41, 10).has_value());
    EXPECT_FALSE(bitmap::decodeFitted(file, *header, 0, 10).has_value());
    // The stream cut off before its end of bitmap.
    const std::vector<std::uint8_t> cut(file.begin(), file.end() - 40);
    header = bitmap::readHeader(cut, 1 << 20);
    ASSERT_TRUE(header.has_value());
    EXPECT_FALSE(bitmap::decodeFitted(cut, *header, 10, 10).has_value());
}

TEST(FittedDecodeSizes, OnlyPicturesMuchLargerThanTheBoxAreFittedWhileDecoded) {
    const auto fits = [](int width, int height, int boxWidth, int boxHeight) {
        bitmap::Header header;
        header.width = width;
        header.height = height;
        return bitmap::fitsWhileDecoding(header, boxWidth, boxHeight);
    };
    EXPECT_TRUE(fits(5000, 3400, 433, 481));
    EXPECT_TRUE(fits(5000, 3400, 866, 962));
    EXPECT_FALSE(fits(866, 962, 433, 481));  // a shipped prompt on a 1x screen
    EXPECT_TRUE(fits(867, 962, 433, 481));
    EXPECT_FALSE(fits(433, 481, 866, 962));   // smaller than the box: stretched by the face
    EXPECT_FALSE(fits(5000, 400, 433, 481));  // lower than the box
    EXPECT_FALSE(fits(5000, 3400, 0, 0));     // no box given
}

}  // namespace
