// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Loading a picture file: the search order, no cache, and every kind of bad file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

#include "pictures/indexed_bitmap.h"
#include "tests/support/bitmap_file.h"
#include "tests/support/pictures/qt_picture_files.h"

namespace {

using test_support::bitmapFile;
using test_support::bytesOf;
using test_support::kRunLength4;
using test_support::kRunLength8;

QImage smallCoverage(QSize size) {
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    coverage.setPixel(1, 1, 255);
    return coverage;
}

// A small genuine bitmap as the generator wrote it uncompressed.
QByteArray smallBitmap(QSize size = QSize(40, 30)) {
    return test_support::uncompressedBitmap8(
        smallCoverage(size), pictures::inkPalette(qRgb(255, 255, 255), qRgb(0, 0, 0)));
}

// The same, run-length encoded as the generator writes it now.
QByteArray smallRunLengthBitmap() {
    return pictures::encodeRunLengthBmp(smallCoverage(QSize(40, 30)), qRgb(255, 255, 255),
                                        qRgb(0, 0, 0))
        .value_or(QByteArray());
}

// Run-length streams of a 5 x 2 picture, its bottom row first. Escapes: 0 0 end of line,
// 0 1 end of bitmap, 0 2 dx dy delta, 0 n absolute run of n pixels padded to an even count
// of bytes.
QByteArray runLength8(const QByteArray& stream) {
    return bitmapFile({5, 2}, 8, kRunLength8, stream);
}
QByteArray runLength4(const QByteArray& stream) {
    return bitmapFile({5, 2}, 4, kRunLength4, stream);
}

// As many pixels as the loader takes, and the largest square of them.
int largestPixels() { return static_cast<int>(test_support::maxPicturePixels()); }
QSize largestSquare() {
    const int side = static_cast<int>(std::sqrt(double(largestPixels())));
    return {side, side};
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Header fields of a bitmap are little-endian.
void put32(QByteArray& bytes, int at, std::uint32_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

void put16(QByteArray& bytes, int at, std::uint16_t value) {
    qToLittleEndian(value, bytes.data() + at);
}

// The small bitmap with one header field changed.
QByteArray patched(const std::function<void(QByteArray&)>& change) {
    QByteArray bytes = smallBitmap();
    change(bytes);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

class PictureLoading : public ::testing::Test {
protected:
    QString pathOf(const QString& name) const {
        return QDir(dir_.path()).filePath(name + QStringLiteral(".bmp"));
    }
    std::optional<QImage> load(const QString& name) const {
        return test_support::loadPicture({dir_.path()}, name);
    }
    QTemporaryDir dir_;
};

struct BadFile {
    const char* name;
    // Makes the file (or whatever stands in its place) at the path; nothing for "missing".
    std::function<bool(const QString& path)> make;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadPictureFile : public PictureLoading, public ::testing::WithParamInterface<BadFile> {};

// None of these may crash, hang or allocate for the claimed size: each gives nothing.
TEST_P(BadPictureFile, GivesNoPicture) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(GetParam().make(pathOf(QStringLiteral("x"))));
    EXPECT_FALSE(load(QStringLiteral("x")).has_value());
}

const BadFile kBadFiles[] = {
    {"missing", [](const QString&) { return true; }},
    {"zero_bytes", [](const QString& p) { return writeFile(p, {}); }},
    {"headers_only", [](const QString& p) { return writeFile(p, smallBitmap().left(54 + 1024)); }},
    {"truncated_half",
     [](const QString& p) {
         const QByteArray b = smallBitmap();
         return writeFile(p, b.left(b.size() / 2));
     }},
    {"one_byte_short",
     [](const QString& p) {
         const QByteArray b = smallBitmap();
         return writeFile(p, b.left(b.size() - 1));
     }},
    {"png_named_bmp",
     [](const QString& p) {
         QImage image(20, 20, QImage::Format_RGB32);
         image.fill(Qt::red);
         return writeFile(p, encoded(image, "PNG"));
     }},
    {"text", [](const QString& p) { return writeFile(p, "not a picture at all\n"); }},
    {"huge_header_60000_square",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) {
                              put32(b, 18, 60000);
                              put32(b, 22, 60000);
                          }));
     }},
    // A valid picture one row over Qt's image allocation limit at 4 bytes a pixel.
    {"one_row_over_the_allocation_limit",
     [](const QString& p) {
         const QSize largest = largestSquare();
         return writeFile(p, test_support::plainRunLength8(
                                 {largest.width(), largestPixels() / largest.width() + 1}, 1));
     }},
    {"height_int_min",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put32(b, 22, 0x80000000u); }));
     }},
    {"zero_width",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put32(b, 18, 0); }));
     }},
    {"seven_bits_per_pixel",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put16(b, 28, 7); }));
     }},
    {"jpeg_inside",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put32(b, 30, 4); }));
     }},
    {"pixels_beyond_the_end",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put32(b, 10, 0x7FFFFFF0u); }));
     }},
    {"unknown_header_size",
     [](const QString& p) {
         return writeFile(p, patched([](QByteArray& b) { put32(b, 14, 41); }));
     }},
    {"directory", [](const QString& p) { return QDir().mkdir(p); }},
    {"fifo",
     [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
    {"dangling_link", [](const QString& p) { return QFile::link(p + QStringLiteral(".gone"), p); }},
    // Qt's reader would make up whatever these streams leave out.
    {"run_length_cut_in_half",
     [](const QString& p) {
         const QByteArray b = smallRunLengthBitmap();
         return writeFile(p, b.left(b.size() / 2));
     }},
    {"run_length_without_its_end_of_bitmap",
     [](const QString& p) { return writeFile(p, smallRunLengthBitmap().chopped(2)); }},
    {"run_length_run_past_row_end",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({6, 1, 0, 0, 4, 1, 0, 1})));
     }},
    {"run_length_absolute_past_row_end",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({2, 1, 0, 4, 1, 2, 3, 4, 0, 0, 5, 1, 0, 1})));
     }},
    {"run_length_delta_past_the_image",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({5, 1, 0, 2, 0, 3, 0, 1})));
     }},
    {"run_length_delta_past_row_end",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({0, 2, 9, 0, 0, 1})));
     }},
    {"run_length_absolute_cut_short",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({5, 1, 0, 0, 0, 5, 1, 2})));
     }},
    {"run_length_run_after_the_last_row",
     [](const QString& p) {
         return writeFile(p, runLength8(bytesOf({5, 1, 0, 0, 5, 1, 0, 0, 5, 1, 0, 1})));
     }},
    {"run_length_4_run_past_row_end",
     [](const QString& p) {
         return writeFile(p, runLength4(bytesOf({6, 0x12, 0, 0, 5, 0x12, 0, 1})));
     }},
    {"run_length_4_cut_short",
     [](const QString& p) {
         return writeFile(p, runLength4(bytesOf({5, 0x12, 0, 0, 0, 5, 0x34})));
     }},
    // The pixel offset points where the palette (or the colour masks) should be: what a
    // check walks from the offset is not what a reader after the palette would decode.
    {"pixel_offset_inside_the_palette_run_length_8",
     [](const QString& p) {
         // 300 rows of 4 bytes: the stream is longer than the palette it stands over.
         QByteArray stream = bytesOf({8, 1, 0, 0}).repeated(300);
         stream[stream.size() - 1] = 1;
         return writeFile(
             p, test_support::pixelsOverThePalette(bitmapFile({8, 300}, 8, kRunLength8, stream)));
     }},
    {"pixel_offset_inside_the_palette_run_length_4",
     [](const QString& p) {
         QByteArray stream = bytesOf({5, 0x12, 0, 0}).repeated(30);
         stream[stream.size() - 1] = 1;
         return writeFile(
             p, test_support::pixelsOverThePalette(bitmapFile({5, 30}, 4, kRunLength4, stream)));
     }},
    {"pixel_offset_inside_the_palette_8_bit",
     [](const QString& p) {
         return writeFile(p, test_support::pixelsOverThePalette(smallBitmap()));
     }},
    {"pixel_offset_inside_the_colour_masks_32_bit",
     [](const QString& p) {
         // Masks then 4 x 4 pixels, the file ending where 16 pixels from the offset end.
         const QByteArray masks = bytesOf({0, 0, 0xff, 0, 0, 0xff, 0, 0, 0xff, 0, 0, 0});
         return writeFile(p, bitmapFile({4, 4}, 32, test_support::kBitFields,
                                        masks + QByteArray(4 * 16 - masks.size(), '\x40')));
     }},
    // 254 of the 256 colours cannot be reached by a 1-bit pixel.
    {"palette_larger_than_1_bit_allows",
     [](const QString& p) {
         QByteArray b = bitmapFile({8, 2}, 8, test_support::kUncompressed, QByteArray(16, '\0'));
         put16(b, 28, 1);
         return writeFile(p, b);
     }},
    {"run_length_top_down",
     [](const QString& p) {
         QByteArray b = runLength8(bytesOf({5, 1, 0, 0, 5, 2, 0, 1}));
         put32(b, 22, static_cast<std::uint32_t>(-2));
         return writeFile(p, b);
     }},
};

INSTANTIATE_TEST_SUITE_P(Faults, BadPictureFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

struct GoodFile {
    const char* name;
    std::function<QByteArray()> bytes;
    QSize size;
    QList<int> topRow{};  // its palette indices, where the row is hand-made
};

void PrintTo(const GoodFile& c, std::ostream* os) { *os << c.name; }

class GoodPictureFile : public PictureLoading, public ::testing::WithParamInterface<GoodFile> {};

TEST_P(GoodPictureFile, LoadsAtItsSize) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("x")), GetParam().bytes()));
    const std::optional<QImage> image = load(QStringLiteral("x"));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), GetParam().size);
    QList<int> topRow;
    for (int x = 0; x < GetParam().topRow.size() && x < image->width(); ++x)
        topRow << image->pixelIndex(x, 0);
    EXPECT_EQ(topRow, GetParam().topRow);
}

const GoodFile kGoodFiles[] = {
    {"generated", [] { return smallBitmap(); }, QSize(40, 30)},
    {"width_not_a_multiple_of_four", [] { return smallBitmap(QSize(433, 3)); }, QSize(433, 3)},
    {"top_down",
     [] { return patched([](QByteArray& b) { put32(b, 22, static_cast<std::uint32_t>(-30)); }); },
     QSize(40, 30)},
    {"colour_24_bit",
     [] {
         QImage colour(24, 16, QImage::Format_RGB888);
         colour.fill(Qt::blue);
         return encoded(colour, "BMP");
     },
     QSize(24, 16)},
    {"colour_32_bit",
     [] {
         return bitmapFile({2, 1}, 32, test_support::kUncompressed,
                           bytesOf({255, 0, 0, 0, 0, 0, 255, 0}));
     },
     QSize(2, 1)},
    {"run_length_8_generated", [] { return smallRunLengthBitmap(); }, QSize(40, 30)},
    {"run_length_8_runs_and_absolute",
     [] {
         return runLength8(bytesOf({5, 9, 0, 0, 0, 3, 1, 2, 3, 0, 2, 4, 0, 1}));
     },
     QSize(5, 2),
     {1, 2, 3, 4, 4}},
    {"run_length_8_end_of_line_before_end_of_bitmap",
     [] {
         return runLength8(bytesOf({5, 9, 0, 0, 1, 7, 4, 8, 0, 0, 0, 1}));
     },
     QSize(5, 2),
     {7, 8, 8, 8, 8}},
    // Skipped pixels, by a delta or by a row or picture ended early, take colour 0.
    {"run_length_8_delta_skips_pixels",
     [] {
         return runLength8(bytesOf({5, 1, 0, 0, 2, 3, 0, 2, 1, 0, 2, 4, 0, 1}));
     },
     QSize(5, 2),
     {3, 3, 0, 4, 4}},
    {"run_length_8_delta_skips_rows",
     [] {
         return runLength8(bytesOf({2, 1, 0, 2, 1, 1, 2, 6, 0, 1}));
     },
     QSize(5, 2),
     {0, 0, 0, 6, 6}},
    {"run_length_8_row_ended_early",
     [] {
         return runLength8(bytesOf({2, 7, 0, 0, 3, 5, 0, 1}));
     },
     QSize(5, 2),
     {5, 5, 5, 0, 0}},
    {"run_length_8_picture_ended_early",
     [] {
         return runLength8(bytesOf({5, 1, 0, 1}));
     },
     QSize(5, 2),
     {0, 0, 0, 0, 0}},
    {"run_length_4_delta_skips_pixels",
     [] {
         return runLength4(bytesOf({5, 0x12, 0, 0, 0, 2, 2, 0, 3, 0x34, 0, 1}));
     },
     QSize(5, 2),
     {0, 0, 3, 4, 3}},
    // Over 4096 x 4096 pixels in all, within Qt's image allocation limit at 4 bytes a
    // pixel (128 MB in Qt 6.4): a 5000 x 3400 photo, and the largest square that fits.
    {"over_4096_square_in_all_5000_by_3400",
     [] {
         return test_support::plainRunLength8({5000, 3400}, 7);
     },
     QSize(5000, 3400),
     {7, 7, 7}},
    {"largest_square_within_the_allocation_limit",
     [] { return test_support::plainRunLength8(largestSquare(), 2); },
     largestSquare(),
     {2, 2}},
    {"run_length_4_runs_and_absolute",
     [] {
         return runLength4(bytesOf({5, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}));
     },
     QSize(5, 2),
     {3, 4, 5, 6, 7}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, GoodPictureFile, ::testing::ValuesIn(kGoodFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureLoading, FollowsALinkToABitmap) {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("generated")), smallBitmap()));
    ASSERT_TRUE(QFile::link(pathOf(QStringLiteral("generated")), pathOf(QStringLiteral("link"))));
    const std::optional<QImage> image = load(QStringLiteral("link"));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(40, 30));
}

// Every load reads the file again: a changed or removed file shows at once.
TEST_F(PictureLoading, ReadsTheFileAgainEachTime) {
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("a")), smallBitmap(QSize(40, 30))));
    ASSERT_EQ(load(QStringLiteral("a")).value_or(QImage()).size(), QSize(40, 30));
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("a")), smallBitmap(QSize(12, 7))));
    EXPECT_EQ(load(QStringLiteral("a")).value_or(QImage()).size(), QSize(12, 7));
    ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("a"))));
    EXPECT_FALSE(load(QStringLiteral("a")).has_value());
}

// The folders are searched in order, and a bad file in the first does not hide a good
// one in the second (a broken build folder over an installed set).
TEST(PictureSearch, TakesTheFirstFolderWithAGoodFile) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QStringList folders{first.path(), second.path()};
    ASSERT_TRUE(writeFile(QDir(second.path()).filePath(QStringLiteral("a.bmp")),
                          smallBitmap(QSize(20, 20))));
    EXPECT_EQ(test_support::loadPicture(folders, QStringLiteral("a")).value_or(QImage()).size(),
              QSize(20, 20));
    ASSERT_TRUE(writeFile(QDir(first.path()).filePath(QStringLiteral("a.bmp")), "junk"));
    EXPECT_EQ(test_support::loadPicture(folders, QStringLiteral("a")).value_or(QImage()).size(),
              QSize(20, 20));
    ASSERT_TRUE(writeFile(QDir(first.path()).filePath(QStringLiteral("a.bmp")),
                          smallBitmap(QSize(10, 10))));
    EXPECT_EQ(test_support::loadPicture(folders, QStringLiteral("a")).value_or(QImage()).size(),
              QSize(10, 10));
}

// The program's own folder first, then the installed data folder beside its bin/.
TEST(PictureSearch, LooksBesideTheProgramThenInTheInstalledDataFolder) {
    const QStringList folders = test_support::pictureFolders();
    const QDir exe(QCoreApplication::applicationDirPath());
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(QDir(folders[0]), QDir(exe.filePath(QStringLiteral("pic"))));
    QDir installed(exe);
    ASSERT_TRUE(installed.cdUp());
    EXPECT_EQ(QDir::cleanPath(folders[1]),
              installed.filePath(QStringLiteral("share/cangjie-drill/pic")));
    // These tests run from bin/, where the build puts the set.
    EXPECT_TRUE(test_support::loadPicture(folders, QStringLiteral("a")).has_value());
}

// The picture is swapped for a FIFO, and back, while it is loaded again and again: a FIFO
// opened for reading would wait for a writer for good. Run in a child whose alarm ends it
// if a load blocks.
TEST_F(PictureLoading, APictureSwappedForAFifoNeverBlocks) {
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("file")), smallBitmap()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pathOf(QStringLiteral("fifo"))).constData(), 0600), 0);
    const QByteArray file = QFile::encodeName(pathOf(QStringLiteral("file")));
    const QByteArray fifo = QFile::encodeName(pathOf(QStringLiteral("fifo")));
    const QByteArray aside = QFile::encodeName(pathOf(QStringLiteral("aside")));
    const QByteArray picture = QFile::encodeName(pathOf(QStringLiteral("x")));
    EXPECT_EXIT(
        {
            ::alarm(20);
            std::atomic<bool> done = false;
            // Each name in turn is linked aside and renamed over the picture: the path
            // always names one or the other.
            std::thread swapper([&] {
                for (int turn = 0; !done; ++turn) {
                    ::link(turn % 2 == 0 ? fifo.constData() : file.constData(), aside.constData());
                    ::rename(aside.constData(), picture.constData());
                }
            });
            int loaded = 0;
            for (int i = 0; i < 20000; ++i) loaded += load(QStringLiteral("x")).has_value();
            done = true;
            swapper.join();
            std::_Exit(loaded > 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

// Root reads a file whatever its mode, so as root the check runs in a child that has
// become the unprivileged user "nobody" (65534).
TEST_F(PictureLoading, UnreadableFileGivesNoPicture) {
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("locked")), smallBitmap()));
    ASSERT_TRUE(writeFile(pathOf(QStringLiteral("open")), smallBitmap()));
    ASSERT_TRUE(QFile::setPermissions(pathOf(QStringLiteral("locked")), {}));
    if (::geteuid() != 0) {
        EXPECT_FALSE(load(QStringLiteral("locked")).has_value());
        return;
    }
    ASSERT_TRUE(QFile::setPermissions(
        dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    constexpr uid_t kNobody = 65534;
    // Exit code 0: the open file loads and the locked one does not.
    EXPECT_EXIT(
        {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(8);
            const int code = (load(QStringLiteral("open")).has_value() ? 0 : 2) |
                             (load(QStringLiteral("locked")).has_value() ? 1 : 0);
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
