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
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "drill/mark_pictures.h"
#include "pictures/mark_painter.h"
#include "pictures/picture_geometry.h"
#include "pictures/shape_painter.h"
#include "pictures/shape_table.h"
#include "pictures/stroke_weight.h"
#include "tests/pictures/project_shape_table.h"
#include "tests/support/pictures/qt_picture_files.h"
#include "tests/support/prompt_entries.h"

namespace {

using pictures::ShapeRow;
using pictures::ShapeTable;

const ShapeTable& table() { return pictures_test::projectShapeTable(); }

const QStringList& picFolder() {
    static const QStringList folders{QStringLiteral(CANGJIE_PIC_DIR)};
    return folders;
}

const QStringList kMarkNames{QLatin1String(drill::kCorrectMarkPicture),
                             QLatin1String(drill::kIncorrectMarkPicture)};

// A prompt's palette index is its ink coverage: 0 paper, 255 full ink.
constexpr int kInkLevel = 128;
constexpr int kFullInk = 255;
// Ink of the full part of the example: above the faint level, over the anti-aliased edge
// between faint and full ink.
constexpr int kFullPartLevel = 160;

QRect inkBounds(const QImage& image, const QRect& within, int least = kInkLevel) {
    QRect bounds;
    const QRect area = within & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelIndex(x, y) >= least) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QRect inkBounds(const QImage& image) { return inkBounds(image, image.rect()); }

std::uint32_t u32At(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

std::uint16_t u16At(const QByteArray& b, int at) {
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}

// A picture as a learner reads it: the shape, and under it, for the further shapes, an
// example character drawn faint with the shape in full ink. The faint ink is one flat
// palette level over a large area, which no anti-aliased edge gives. The example is what
// lies below the lowest clear band across the picture: the gaps between the strokes of the
// small example are narrower, and the shape may hold faint ink of its own (囗 around the
// rest of 國).
struct Reading {
    QRect shape;                   // the part of the picture that holds the shape
    std::optional<QRect> example;  // the part that holds the example, if any
    int faintLevel = 0;
};

Reading read(const QImage& image) {
    constexpr int kLeastFaintPixels = 2000;
    std::vector<int> histogram(256, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++histogram[image.pixelIndex(x, y)];
    const auto mode = std::max_element(histogram.begin() + 8, histogram.begin() + kInkLevel);
    Reading reading{image.rect(), std::nullopt, 0};
    if (*mode < kLeastFaintPixels) return reading;
    reading.faintLevel = static_cast<int>(mode - histogram.begin());
    const auto blank = [&image](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelIndex(x, y) != 0) return false;
        return true;
    };
    int bottom = image.height() - 1;
    while (bottom > 0 && blank(bottom)) --bottom;
    const int band = image.height() / 25;
    int split = 0;
    for (int y = bottom, run = 0; y > 0 && split == 0; --y) {
        run = blank(y) ? run + 1 : 0;
        if (run == band) split = y + band;
    }
    if (split == 0) return reading;
    reading.shape = QRect(0, 0, image.width(), split);
    reading.example = QRect(0, split, image.width(), image.height() - split);
    return reading;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names;
    for (const drill::PromptEntry& entry : drill::testing::allPromptEntries())
        names.emplace_back(entry.pictureName);
    for (const QString& mark : kMarkNames) names.push_back(mark.toStdString());
    return names;
}

std::vector<std::string> promptNames() {
    std::vector<std::string> names = pictureNames();
    names.resize(names.size() - kMarkNames.size());
    return names;
}

std::optional<QImage> loadNamed(const std::string& name) {
    return test_support::loadPicture(picFolder(), QString::fromStdString(name));
}

// The files are the program's pictures, every prompt and the two marks, and nothing else.
TEST(PictureSet, HoldsExactlyTheNamedFiles) {
    QStringList expected;
    for (const std::string& name : pictureNames())
        expected << QString::fromStdString(name) + QStringLiteral(".bmp");
    expected.sort();

    QStringList present =
        QDir(picFolder().front())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    present.sort();
    EXPECT_EQ(present, expected);
    for (const QString& name : present) EXPECT_EQ(name, name.toLower());
}

class PictureFile : public ::testing::TestWithParam<std::string> {};

// Plain BITMAPINFOHEADER, 8 bits run-length encoded, bottom-up, full palette: a form of BMP
// that every BMP reader knows. And each decodes at the size drawn for its box.
TEST_P(PictureFile, IsARunLength8BitBitmapOfItsSize) {
    const QString name = QString::fromStdString(GetParam());
    const QSize expected = kMarkNames.contains(name) ? pictures::kMarkSize : pictures::kPromptSize;
    QFile file(QDir(picFolder().front()).filePath(name + QStringLiteral(".bmp")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54 + 1024);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(u32At(bytes, 2), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_EQ(u32At(bytes, 14), 40u);
    EXPECT_EQ(static_cast<int>(u32At(bytes, 18)), expected.width());
    EXPECT_EQ(static_cast<int>(u32At(bytes, 22)), expected.height());
    EXPECT_EQ(u16At(bytes, 28), 8u);  // bits per pixel
    EXPECT_EQ(u32At(bytes, 30), 1u);  // BI_RLE8
    EXPECT_EQ(u32At(bytes, 34), static_cast<std::uint32_t>(bytes.size()) - u32At(bytes, 10));

    const std::optional<QImage> image = test_support::loadPicture(picFolder(), name);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), expected);
    EXPECT_EQ(image->format(), QImage::Format_Indexed8);
}

// What the generator draws for a picture of the set, before it is encoded.
std::optional<QImage> drawnCoverage(const QString& name) {
    if (name == kMarkNames[0])
        return pictures::paintMark(pictures::Mark::Correct, pictures::kMarkSize);
    if (name == kMarkNames[1])
        return pictures::paintMark(pictures::Mark::Incorrect, pictures::kMarkSize);
    const ShapeRow* const row = pictures_test::shapeNamed(name);
    QString why;
    static const std::optional<QRawFont> face = pictures::ShapePainter::loadFace(&why);
    if (!row || !face) {
        ADD_FAILURE() << name.toStdString() << ": " << why.toStdString();
        return std::nullopt;
    }
    std::optional<QImage> coverage =
        pictures::ShapePainter(*face).paint(*row, pictures::kPromptSize, &why);
    if (!coverage) ADD_FAILURE() << why.toStdString();
    return coverage;
}

// The run-length encoding loses nothing: the file, decoded as the program decodes it, gives
// every pixel the generator drew (the palette index is the ink coverage).
TEST_P(PictureFile, DecodesToThePixelsDrawn) {
    const QString name = QString::fromStdString(GetParam());
    const std::optional<QImage> drawn = drawnCoverage(name);
    ASSERT_TRUE(drawn.has_value());
    const QImage coverage = drawn->convertToFormat(QImage::Format_Alpha8);
    const std::optional<QImage> image = test_support::loadPicture(picFolder(), name);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->size(), coverage.size());
    ASSERT_EQ(image->format(), QImage::Format_Indexed8);
    int differing = 0;
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x)
            differing += image->constScanLine(y)[x] != coverage.constScanLine(y)[x] ? 1 : 0;
    EXPECT_EQ(differing, 0) << "pixels differ from the drawing";
}

INSTANTIATE_TEST_SUITE_P(Files, PictureFile, ::testing::ValuesIn(pictureNames()),
                         [](const auto& info) { return info.param; });

class PromptPicture : public ::testing::TestWithParam<std::string> {};

// Large, centred and clear of the edges, so nothing is cut off when stretched to the box.
// A further shape sits above its example, which shows the shape in full black and the
// rest of the character light grey.
TEST_P(PromptPicture, ShowsTheShapeLargeAndCentred) {
    const std::optional<QImage> image = loadNamed(GetParam());
    ASSERT_TRUE(image.has_value());
    const QSize size = pictures::kPromptSize;
    const int marginX = size.width() / 10;
    const int marginY = size.height() / 10;
    const Reading reading = read(*image);
    // The shape in full ink, and the drawing it stands in: the shape with any faint
    // surround that tells it from another key's form.
    const QRect shape = inkBounds(*image, reading.shape);
    const QRect ink = inkBounds(*image, reading.shape, 1);
    ASSERT_FALSE(shape.isEmpty()) << "no ink";
    EXPECT_GE(ink.left(), marginX);
    EXPECT_GE(ink.top(), marginY);
    EXPECT_LE(ink.right(), size.width() - 1 - marginX);
    EXPECT_LE(std::abs(ink.center().x() - size.width() / 2), 3);
    // Even a dot is big enough to read at a glance.
    EXPECT_GE(std::max(shape.width(), shape.height()), size.width() / 8);

    const bool letter = GetParam().size() == 1;
    ASSERT_EQ(reading.example.has_value(), !letter)
        << (letter ? "a letter is shown bare" : "no example under the shape");
    if (letter) {
        EXPECT_LE(ink.bottom(), size.height() - 1 - marginY);
        EXPECT_LE(std::abs(ink.center().y() - size.height() / 2), 3);
        return;
    }
    const QRect example = inkBounds(*image, *reading.example, 1);
    // A clear band between them, so that the example does not read as the shape going on:
    // tall shapes ended 51 pixels (at 2x) above their example, 17 at the drill's usual size.
    EXPECT_GE(example.top() - ink.bottom() - 1, size.height() / 15)
        << "the shape crowds the example";
    EXPECT_GE(example.left(), marginX);
    EXPECT_LE(example.right(), size.width() - 1 - marginX);
    EXPECT_LE(example.bottom(), size.height() - 1 - marginY);
    // By the longer side: a flat shape drawn with the pen of the others (艹, 䒑) is lower
    // than the example and still the larger of the two.
    const auto longer = [](const QRect& r) { return std::max(r.width(), r.height()); };
    EXPECT_LT(longer(example), longer(shape) + longer(shape) / 2 + 1)
        << "the example outweighs the shape";
    EXPECT_FALSE(inkBounds(*image, *reading.example, kFullInk).isEmpty())
        << "no part of the example is in full ink";
    EXPECT_EQ(image->color(kFullInk), qRgb(0, 0, 0));
    const QRgb faint = image->color(reading.faintLevel);
    EXPECT_TRUE(qGray(faint) >= 160 && qGray(faint) <= 235) << "the rest is not light grey";
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptPicture, ::testing::ValuesIn(promptNames()),
                         [](const auto& info) { return info.param; });

TEST(PictureSet, MarksAreAGreenCircleAndARedCross) {
    const std::optional<QImage> correct = test_support::loadPicture(picFolder(), kMarkNames[0]);
    const std::optional<QImage> incorrect = test_support::loadPicture(picFolder(), kMarkNames[1]);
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

// A small fingerprint of what lies in one part of a picture: a square around its ink
// (pixels of at least the given level), shrunk to 32 x 32.
QImage fingerprint(const QImage& image, const QRect& part, int least) {
    const QRect ink = inkBounds(image, part, least);
    const int side = std::max(ink.width(), ink.height());
    const QRect square(ink.center().x() - side / 2, ink.center().y() - side / 2, side, side);
    QImage gray(side, side, QImage::Format_Grayscale8);
    gray.fill(0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QPoint p = square.topLeft() + QPoint(x, y);
            if (part.contains(p)) gray.scanLine(y)[x] = static_cast<uchar>(image.pixelIndex(p));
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

// 丿 (H) and ㇓ (L) drawn from this face differ by 0.13; the closest honest pair, 曰 (A)
// and 口 (R), by 0.23.
constexpr double kLeastDifference = 0.18;

struct Print {
    QImage shape;
    std::optional<QImage> example;  // the whole example, faint part and full ink
};

Print printOf(const std::string& name) {
    const std::optional<QImage> image = loadNamed(name);
    EXPECT_TRUE(image.has_value()) << name;
    if (!image) return {};
    const Reading reading = read(*image);
    Print print{fingerprint(*image, reading.shape, kInkLevel), std::nullopt};
    if (reading.example) print.example = fingerprint(*image, *reading.example, 1);
    return print;
}

// How far apart two pictures look: by their shapes, or, when both show an example, by
// whichever of shape and example differs more. A picture with an example and one without
// are told apart by that alone.
double apart(const Print& a, const Print& b) {
    if (a.example.has_value() != b.example.has_value()) return 1;
    const double shapes = difference(a.shape, b.shape);
    return a.example ? std::max(shapes, difference(*a.example, *b.example)) : shapes;
}

// A learner must be able to tell which key a picture wants: two pictures answered by
// different keys never look alike.
TEST(PictureSet, PicturesOfDifferentKeysLookDifferent) {
    std::vector<std::pair<std::string, Print>> prints;
    for (const std::string& name : promptNames()) prints.emplace_back(name, printOf(name));
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j) {
            if (prints[i].first[0] == prints[j].first[0]) continue;
            EXPECT_GT(apart(prints[i].second, prints[j].second), kLeastDifference)
                << prints[i].first << " and " << prints[j].first << " look alike";
        }
}

// Shapes that look alike to a learner although a pixel measure tells some of them apart:
// the same frame at another size (囗, 口), the same cliff with a slanted or flat top (𠂆,
// 厂), a dot grown into a wedge like the falling stroke (丶, ㇏), one stroke group in two
// proportions, a shape drawn as its own letter. Drawn bare, nothing tells such a pair
// apart, and a drill that shows one of them scores a learner who knows Cangjie wrong.
// The example character under the shape must do it.
struct LookAlikes {
    const char* first;
    const char* second;
};

void PrintTo(const LookAlikes& c, std::ostream* os) { *os << c.first << '_' << c.second; }

class LookAlikeShapes : public ::testing::TestWithParam<LookAlikes> {};

TEST_P(LookAlikeShapes, AreToldApartByTheirExamples) {
    const Print first = printOf(GetParam().first);
    const Print second = printOf(GetParam().second);
    ASSERT_TRUE(first.example || second.example) << "both drawn bare";
    if (first.example && second.example) {
        EXPECT_GT(difference(*first.example, *second.example), kLeastDifference);
    }
}

const LookAlikes kLookAlikes[] = {
    {"w1", "r"}, {"h3", "m1"}, {"i1", "o4"}, {"p6", "y3"}, {"p6", "v3"}, {"b4", "b"}, {"d2", "u"},
};

INSTANTIATE_TEST_SUITE_P(Pairs, LookAlikeShapes, ::testing::ValuesIn(kLookAlikes),
                         [](const auto& info) {
                             return std::string(info.param.first) + "_" + info.param.second;
                         });

// The black part of a further shape's example is the shape itself: cropped to its ink and
// stretched onto the large shape's ink box, it covers the large shape and nothing else. A
// highlight of another stroke group of the example (the vertical of 介 where the roof is
// meant) fails here, although it lies inside the example character as the checks above ask.
constexpr int kMaskSide = 48;

struct ShapeMask {
    QImage mask;  // kMaskSide square, 255 where inked
    QSizeF box;   // the ink box it was cropped to, in pixels
};

ShapeMask maskOf(const QImage& image, const QRect& part, int least) {
    const QRect box = inkBounds(image, part, least);
    QImage ink(box.size().expandedTo(QSize(1, 1)), QImage::Format_Grayscale8);
    ink.fill(0);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (image.pixelIndex(box.left() + x, box.top() + y) >= least) ink.scanLine(y)[x] = 255;
    QImage mask = ink.scaled(kMaskSide, kMaskSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < kMaskSide; ++y)
        for (uchar* p = mask.scanLine(y); p != mask.scanLine(y) + kMaskSide; ++p)
            *p = *p >= 128 ? 255 : 0;
    return {mask, box.size()};
}

// The share of a's ink that has ink of b within reach cells: a stroke drawn a little wider
// or thinner in the example still lies on the shape.
double coveredShare(const QImage& a, const QImage& b, int reach) {
    int inked = 0;
    int covered = 0;
    for (int y = 0; y < kMaskSide; ++y)
        for (int x = 0; x < kMaskSide; ++x) {
            if (a.constScanLine(y)[x] == 0) continue;
            ++inked;
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy)
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int u = x + dx;
                    const int v = y + dy;
                    near = u >= 0 && v >= 0 && u < kMaskSide && v < kMaskSide &&
                           b.constScanLine(v)[u] != 0;
                }
            if (near) ++covered;
        }
    return inked > 0 ? static_cast<double>(covered) / inked : 0;
}

// How a form leans: the correlation of the columns and rows of its ink cells, towards -1 for
// ink along a rising diagonal (/, rows count down), towards 1 along a falling one (\), 0 for
// a form that leans neither way (a bar, a frame, a cross). Stretching a form wider or taller
// leaves it as it is, so it tells what the proportions do not: the stroke of 以 stands
// almost upright (0.09), the face's 𠄌 alone leans as its foot rises (0.40).
double leanOf(const QImage& mask) {
    double n = 0;
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double syy = 0;
    double sxy = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) {
            if (mask.constScanLine(y)[x] == 0) continue;
            n += 1;
            sx += x;
            sy += y;
            sxx += double(x) * x;
            syy += double(y) * y;
            sxy += double(x) * y;
        }
    if (n == 0) return 0;
    const double vx = sxx / n - (sx / n) * (sx / n);
    const double vy = syy / n - (sy / n) * (sy / n);
    // A single row or column of cells leans neither way.
    if (vx <= 0 || vy <= 0) return 0;
    return (sxy / n - (sx / n) * (sy / n)) / std::sqrt(vx * vy);
}

struct ShapeMatch {
    double proportions;  // the larger over the smaller width-to-height ratio of the two boxes
    double overlap;      // the smaller of the two covered shares
    double shapeLean;    // the lean of the large shape and of the example's black part
    double partLean;
    double shapeRatio;  // width over height of the large shape and of the black part
    double partRatio;
};

std::optional<ShapeMatch> matchOf(const QImage& image) {
    const Reading reading = read(image);
    if (!reading.example) return std::nullopt;
    const ShapeMask shape = maskOf(image, reading.shape, kInkLevel);
    const ShapeMask part = maskOf(image, *reading.example, kFullPartLevel);
    const double a = shape.box.width() / shape.box.height();
    const double b = part.box.width() / part.box.height();
    constexpr int kReach = 2;
    return ShapeMatch{std::max(a, b) / std::min(a, b),
                      std::min(coveredShare(shape.mask, part.mask, kReach),
                               coveredShare(part.mask, shape.mask, kReach)),
                      leanOf(shape.mask),
                      leanOf(part.mask),
                      a,
                      b};
}

// What a learner sees large is what is black below: the large form has the proportions and
// the lean of the black part, and lies on it. Code points drawn large had the face's own
// proportions for the part they stood for, up to 2.07 times wider for their height (乚 alone
// against the one in 孔, ㇓ alone 1.82 against the first stroke of 川), and a lean of their
// own (𠄌 alone against the one in 以: 0.31 apart); a highlight of another stroke group
// covers less of the large form (0.24 to 0.37). The figures are in shapes.md.
constexpr double kMostProportions = 1.2;
constexpr double kMostLeanApart = 0.2;
constexpr double kLeastOverlap = 0.40;

// A picture of the set, or a fault: a row of the set drawn with another example highlight
// or another large form.
struct MatchCase {
    std::string name;
    std::string picture;  // the row it is drawn from
    QString context;      // for a fault: the example's selection, or empty for the set's
    QString drawing;      // for a fault: the large form's drawing, or empty for the set's
    bool fault() const { return !context.isEmpty() || !drawing.isEmpty(); }
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

// Highlights that teach another key: the vertical of 介 (an L) under the roof of o5, as an
// earlier set drew it, and parts of about the shape's proportions that are another stroke
// group (今's ㇇, an N; 同's 一口, M and R) or take one with them (弟's bars). And large forms
// that are not what the example shows black: code points as the face draws them alone, as
// earlier sets drew them (㇓ against 川, 乚 against 孔, 𠄌 against 以).
const MatchCase kFaults[] = {
    {"vertical_of_jie_under_the_roof", "o5", QStringLiteral("cut 介 contours 0"), {}},
    {"stroke_under_the_roof_of_jin", "o5", QStringLiteral("cut 今 contours 1"), {}},
    {"what_the_frame_of_tong_holds", "b1", QStringLiteral("cut 同 contours 0,1,2"), {}},
    {"dots_with_the_bars_below", "c1", QStringLiteral("cut 弟 clip 0 0 1 0.5"), {}},
    {"sweep_drawn_from_its_code_point", "l2", {}, QStringLiteral("cut ㇓")},
    {"hook_drawn_from_its_code_point", "u3", {}, QStringLiteral("cut 乚")},
    {"stroke_of_yi_drawn_from_its_code_point", "v3", {}, QStringLiteral("cut 𠄌")},
};

std::vector<MatchCase> matchCases() {
    std::vector<MatchCase> cases;
    for (const std::string& name : promptNames())
        if (name.size() > 1) cases.push_back({name, name, {}, {}});
    cases.insert(cases.end(), std::begin(kFaults), std::end(kFaults));
    return cases;
}

// The picture a case stands for: the set's file, or a fault drawn as the generator would.
std::optional<QImage> pictureOf(const MatchCase& c) {
    if (!c.fault()) return loadNamed(c.picture);
    const ShapeRow* const found = pictures_test::shapeNamed(QString::fromStdString(c.picture));
    if (!found) return std::nullopt;
    ShapeRow row = *found;
    QString why;
    // A wrong highlight keeps the set's large shape: drawn from the example's part, it would
    // follow the highlight.
    if (!c.drawing.isEmpty())
        row.drawing = pictures::ShapeSelection::parse(c.drawing, &why);
    else if (!row.drawing)
        row.drawing = row.context;
    if (!c.context.isEmpty()) row.context = pictures::ShapeSelection::parse(c.context, &why);
    static const std::optional<QRawFont> face = pictures::ShapePainter::loadFace(&why);
    std::optional<QImage> coverage;
    if (face && row.drawing && row.context)
        coverage = pictures::ShapePainter(*face).paint(row, pictures::kPromptSize, &why);
    if (!coverage) {
        ADD_FAILURE() << why.toStdString();
        return std::nullopt;
    }
    // As the file stores it: the palette index is the coverage.
    QImage indexed(coverage->size(), QImage::Format_Indexed8);
    QList<QRgb> gray;
    for (int i = 0; i < 256; ++i) gray << qRgb(255 - i, 255 - i, 255 - i);
    indexed.setColorTable(gray);
    for (int y = 0; y < coverage->height(); ++y)
        std::copy_n(coverage->constScanLine(y), coverage->width(), indexed.scanLine(y));
    return indexed;
}

class ExampleHighlight : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ExampleHighlight, IsTheLargeShape) {
    const std::optional<QImage> image = pictureOf(GetParam());
    ASSERT_TRUE(image.has_value());
    const std::optional<ShapeMatch> match = matchOf(*image);
    ASSERT_TRUE(match.has_value()) << "no example";
    const bool accepted = match->proportions <= kMostProportions &&
                          std::abs(match->shapeLean - match->partLean) <= kMostLeanApart &&
                          match->overlap >= kLeastOverlap;
    EXPECT_EQ(accepted, !GetParam().fault())
        << "width/height " << match->shapeRatio << " large, " << match->partRatio
        << " black (proportions " << match->proportions << "); lean " << match->shapeLean
        << " large, " << match->partLean << " black; overlap " << match->overlap;
}

INSTANTIATE_TEST_SUITE_P(Rows, ExampleHighlight, ::testing::ValuesIn(matchCases()),
                         [](const auto& info) { return info.param.name; });

// What a picture teaches as its key's form: a letter's whole ink, or the black part of a
// further shape's example (the large shape is held to that part by ExampleHighlight above).
struct KeyForm {
    std::string name;
    char key = 0;
    QImage image;  // the picture as the file holds it
    int least = kInkLevel;
    int faintLevel = 0;  // the grey of the rest of the example; 0 for a letter, drawn bare
    QRect box;           // the form's ink box
    ShapeMask mask;      // the form cropped to its ink and stretched onto one grid
};

std::optional<KeyForm> keyFormOf(const ShapeRow& row) {
    const std::optional<QImage> image = loadNamed(row.name.toStdString());
    if (!image) return std::nullopt;
    const Reading reading = read(*image);
    const QRect part = reading.example ? *reading.example : reading.shape;
    const int least = reading.example ? kFullPartLevel : kInkLevel;
    const QRect box = inkBounds(*image, part, least);
    if (box.isEmpty()) return std::nullopt;
    return KeyForm{row.name.toStdString(),     row.key, *image, least, reading.faintLevel, box,
                   maskOf(*image, part, least)};
}

// The large shape of a further shape's picture, as a form of its own; nothing for a letter.
std::optional<KeyForm> largeFormOf(const KeyForm& form) {
    const Reading reading = read(form.image);
    if (!reading.example) return std::nullopt;
    const QRect box = inkBounds(form.image, reading.shape, kInkLevel);
    if (box.isEmpty()) return std::nullopt;
    return KeyForm{form.name + " large",
                   form.key,
                   form.image,
                   kInkLevel,
                   reading.faintLevel,
                   box,
                   maskOf(form.image, reading.shape, kInkLevel)};
}

std::vector<KeyForm> keyForms() {
    std::vector<KeyForm> forms;
    for (const ShapeRow& row : table().rows()) {
        std::optional<KeyForm> form = keyFormOf(row);
        EXPECT_TRUE(form.has_value()) << row.name.toStdString() << ": no form";
        if (form) forms.push_back(std::move(*form));
    }
    return forms;
}

// How the top edge of a form rises from a quarter of its width to nine tenths of it, in
// degrees: the first stroke of 𠂆 rises to the right where the bar of 厂 lies flat.
double topEdgeRise(const KeyForm& form) {
    const auto topAt = [&form](double share) {
        const int x = form.box.left() + static_cast<int>(share * (form.box.width() - 1));
        for (int y = form.box.top(); y <= form.box.bottom(); ++y)
            if (form.image.pixelIndex(x, y) >= form.least) return y;
        return form.box.bottom();
    };
    constexpr double kFrom = 0.25;
    constexpr double kTo = 0.9;
    const double run = (kTo - kFrom) * form.box.width();
    return std::atan2(topAt(kFrom) - topAt(kTo), run) * 180 / std::numbers::pi;
}

// The share of a form's ink box that the rest of its character fills with faint ink: a
// frame that holds other strokes (囗 in 國) against a frame on its own (口).
double faintInside(const KeyForm& form) {
    if (form.faintLevel == 0) return 0;
    int faint = 0;
    for (int y = form.box.top(); y <= form.box.bottom(); ++y)
        for (int x = form.box.left(); x <= form.box.right(); ++x)
            faint += form.image.pixelIndex(x, y) == form.faintLevel ? 1 : 0;
    return static_cast<double>(faint) / (form.box.width() * form.box.height());
}

// The share of the band as high as a form's ink box above it that faint ink fills: the bar
// of the ㇆ of 刁 that the rising stroke ㇀ points to, where the slant ㇒ of 么 stands at the
// top.
double faintAbove(const KeyForm& form) {
    if (form.faintLevel == 0) return 0;
    const QRect above = QRect(form.box.left(), form.box.top() - form.box.height(), form.box.width(),
                              form.box.height()) &
                        form.image.rect();
    int faint = 0;
    for (int y = above.top(); y <= above.bottom(); ++y)
        for (int x = above.left(); x <= above.right(); ++x)
            faint += form.image.pixelIndex(x, y) == form.faintLevel ? 1 : 0;
    return above.isEmpty() ? 0
                           : static_cast<double>(faint) / (form.box.width() * form.box.height());
}

// How far the foot of a form reaches left of the vertical above it, as a share of the ink
// box's width: a vertical that ends in a hook (寸, 丁) against one that ends straight (十).
double footReachesLeft(const KeyForm& form) {
    const auto leftAt = [&form](int y) {
        for (int x = form.box.left(); x <= form.box.right(); ++x)
            if (form.image.pixelIndex(x, y) >= form.least) return x;
        return form.box.right();
    };
    int foot = form.box.right();
    for (int y = form.box.bottom() - form.box.height() / 10; y <= form.box.bottom(); ++y)
        foot = std::min(foot, leftAt(y));
    const int vertical = leftAt(form.box.top() + form.box.height() * 3 / 4);
    return static_cast<double>(vertical - foot) / form.box.width();
}

// The longest run of ink across the rows of a form from `top` down, as a share of its width.
double widestRunFrom(const KeyForm& form, int top) {
    int widest = 0;
    for (int y = top; y <= form.box.bottom(); ++y)
        for (int x = form.box.left(), run = 0; x <= form.box.right(); ++x) {
            run = form.image.pixelIndex(x, y) >= form.least ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    return static_cast<double>(widest) / form.box.width();
}

// Across the whole form: the bar that crosses 木 from side to side, where 水 has strokes
// either side of its vertical.
double widestRun(const KeyForm& form) { return widestRunFrom(form, form.box.top()); }

// Across its lowest tenth: the bar that closes 囗 below, where 冂 stands open on its legs.
double widestRunAtTheFoot(const KeyForm& form) {
    return widestRunFrom(form, form.box.bottom() - form.box.height() / 10);
}

// Two forms of different keys that a learner must tell apart although they lie close on
// the grid, and the feature that tells them apart, measured in the two pictures: the
// first's above the bound, the second's below it.
struct LookAlikeForms {
    const char* first;
    const char* second;
    const char* feature;
    double (*measure)(const KeyForm&);
    double bound;
};

const LookAlikeForms kLookAlikeForms[] = {
    {"d", "e", "a bar crosses 木 from side to side", widestRun, 0.8},
    {"w1", "r", "the frame of 囗 holds the rest of its character", faintInside, 0.02},
    {"w1", "b1", "the frame of 囗 is closed below, 冂 open", widestRunAtTheFoot, 0.5},
    {"d1", "j", "the vertical of 寸 ends in a hook to the left", footReachesLeft, 0.05},
    {"h3", "m1", "the first stroke of 𠂆 rises to the right", topEdgeRise, 2.5},
    {"m4", "h1", "㇀ rises toward the bar of 刁 above it", faintAbove, 0.02},
};

// Two forms whose masks cover each other this far, in about the same proportions, teach
// one form for two keys: 𠂆 drawn with a flat first stroke, as 反 is in this face, is the
// 厂 of m1 (0.94 of either covers the other). The figures are in shapes.md.
constexpr double kMostFormOverlap = 0.85;
constexpr double kMostFormProportions = 1.1;
constexpr int kFormReach = 1;  // cells: a stroke a little wider or thinner still lies on it

// No picture teaches the form of another key: over every pair of pictures of different
// keys, the forms cropped to their ink and laid on one grid differ, unless the pair is a
// named look-alike whose feature tells them apart in the pictures.
TEST(PictureSet, NoPictureTeachesTheFormOfAnotherKey) {
    const std::vector<KeyForm> forms = keyForms();
    const auto named = [&forms](const char* name) {
        return std::find_if(forms.begin(), forms.end(),
                            [name](const KeyForm& f) { return f.name == name; });
    };
    // The feature shows in the example's black part and in the large shape alike: the large
    // shape is what a learner looks at first.
    for (const LookAlikeForms& row : kLookAlikeForms) {
        const auto first = named(row.first);
        const auto second = named(row.second);
        ASSERT_TRUE(first != forms.end() && second != forms.end()) << row.first << row.second;
        EXPECT_NE(first->key, second->key) << row.first << " and " << row.second;
        std::vector<KeyForm> firsts{*first};
        std::vector<KeyForm> seconds{*second};
        if (auto large = largeFormOf(*first)) firsts.push_back(std::move(*large));
        if (auto large = largeFormOf(*second)) seconds.push_back(std::move(*large));
        for (const KeyForm& form : firsts)
            EXPECT_GT(row.measure(form), row.bound)
                << form.name << " teaches the form of " << row.second << " (key " << second->key
                << "): it lacks what tells them apart: " << row.feature;
        for (const KeyForm& form : seconds)
            EXPECT_LT(row.measure(form), row.bound)
                << form.name << " teaches the form of " << row.first << " (key " << first->key
                << "): it has what tells them apart: " << row.feature;
    }
    const auto excused = [](const KeyForm& a, const KeyForm& b) {
        return std::any_of(std::begin(kLookAlikeForms), std::end(kLookAlikeForms),
                           [&a, &b](const LookAlikeForms& row) {
                               return (a.name == row.first && b.name == row.second) ||
                                      (a.name == row.second && b.name == row.first);
                           });
    };
    for (size_t i = 0; i < forms.size(); ++i)
        for (size_t j = i + 1; j < forms.size(); ++j) {
            const KeyForm& a = forms[i];
            const KeyForm& b = forms[j];
            if (a.key == b.key || excused(a, b)) continue;
            const double overlap = std::min(coveredShare(a.mask.mask, b.mask.mask, kFormReach),
                                            coveredShare(b.mask.mask, a.mask.mask, kFormReach));
            const double wa = a.box.width() / static_cast<double>(a.box.height());
            const double wb = b.box.width() / static_cast<double>(b.box.height());
            const double proportions = std::max(wa, wb) / std::min(wa, wb);
            EXPECT_FALSE(overlap >= kMostFormOverlap && proportions <= kMostFormProportions)
                << a.name << " teaches the form of " << b.name << " (key " << b.key << "), not of "
                << a.key << ": overlap " << overlap << ", proportions " << proportions;
        }
}

// Some shapes differ from what another key codes only in how many strokes lie side by side:
// Q is two bars crossed by a vertical or a slant, where three bars code QM (青 QMB) or QK
// (春 QKA); 肀 has the three bars of 彐, where five take the 土 of 書 (a G) with it; ⺾ is
// two crosses apart in the Taiwan face, as its example shows it, not joined by one bar.
struct StrokeCount {
    const char* name;
    const char* picture;
    bool inExample;  // the black part of the example, or else the large shape
    bool across;     // a line from left to right, or else from top to bottom
    double at;       // where the line runs, as a share of the ink box
    int strokes;     // how many strokes it meets
};

void PrintTo(const StrokeCount& c, std::ostream* os) { *os << c.name; }

class StrokesOfTheShape : public ::testing::TestWithParam<StrokeCount> {};

TEST_P(StrokesOfTheShape, AreTheOnesTheKeyCodes) {
    const StrokeCount& c = GetParam();
    const std::optional<QImage> image = loadNamed(c.picture);
    ASSERT_TRUE(image.has_value());
    const Reading reading = read(*image);
    ASSERT_TRUE(reading.example.has_value());
    const int least = c.inExample ? kFullPartLevel : kInkLevel;
    const QRect box = inkBounds(*image, c.inExample ? *reading.example : reading.shape, least);
    ASSERT_FALSE(box.isEmpty());
    const int length = c.across ? box.width() : box.height();
    const int line = c.across ? box.top() + static_cast<int>(c.at * box.height())
                              : box.left() + static_cast<int>(c.at * box.width());
    int strokes = 0;
    bool inked = false;
    for (int i = 0; i < length; ++i) {
        const QPoint p = c.across ? QPoint(box.left() + i, line) : QPoint(line, box.top() + i);
        const bool ink = image->pixelIndex(p) >= least;
        if (ink && !inked) ++strokes;
        inked = ink;
    }
    EXPECT_EQ(strokes, c.strokes);
}

const StrokeCount kStrokeCounts[] = {
    {"q2_two_bars", "q2", false, false, 0.25, 2},
    {"q2_example_two_bars", "q2", true, false, 0.25, 2},
    {"q3_two_bars", "q3", false, false, 0.25, 2},
    {"q3_example_two_bars", "q3", true, false, 0.25, 2},
    {"l4_example_three_bars", "l4", true, false, 0.25, 3},
    {"t2_two_crosses", "t2", false, true, 0.47, 2},
};

INSTANTIATE_TEST_SUITE_P(Rows, StrokesOfTheShape, ::testing::ValuesIn(kStrokeCounts),
                         [](const auto& info) { return std::string(info.param.name); });

// A vertical or slant that runs through a shape's bars on into another part of the example
// is cut where it meets that part's first stroke, flat on the next bar: black down to the
// bar, with no grey stub of it in between (q3 and l4 stopped halfway between the bars, q2 ran
// to the bar). Just below the black part the vertical's column meets the grey bar, which runs
// across most of the black part's width, where a stub would be one stroke wide.
class VerticalBetweenBars : public ::testing::TestWithParam<std::string> {};

TEST_P(VerticalBetweenBars, RunsDownToTheNextBar) {
    const std::optional<QImage> image = loadNamed(GetParam());
    ASSERT_TRUE(image.has_value());
    const Reading reading = read(*image);
    ASSERT_TRUE(reading.example.has_value());
    const QRect box = inkBounds(*image, *reading.example, kFullPartLevel);
    ASSERT_FALSE(box.isEmpty());
    int column = box.left();
    while (column <= box.right() && image->pixelIndex(column, box.bottom()) < kFullPartLevel)
        ++column;
    const int foot = box.bottom() + 3;  // past the anti-aliased edge of the cut
    const auto inked = [&](int x) { return image->pixelIndex(x, foot) > 0; };
    ASSERT_TRUE(inked(column)) << "paper under the vertical";
    int left = column;
    int right = column;
    while (left > 0 && inked(left - 1)) --left;
    while (right < image->width() - 1 && inked(right + 1)) ++right;
    EXPECT_GE(right - left + 1, box.width() / 2) << "a stub of the vertical under the cut";
}

INSTANTIATE_TEST_SUITE_P(Rows, VerticalBetweenBars, ::testing::Values("q2", "q3", "l4"),
                         [](const auto& info) { return info.param; });

// A shape whose vertical runs on below its last bar into another part ends on that bar: the
// ㅑ of 非 is the vertical with its two bars, and below the second bar the vertical is the Y
// of 非 (LMSY), a ⺊ with the third bar. Ending on the bar, the black's last rows run across
// the shape; a vertical drawn on below the bar leaves them one stroke wide.
struct LastBar {
    const char* name;
    const char* picture;
    bool inExample;  // the black part of the example, or else the large shape
};

void PrintTo(const LastBar& c, std::ostream* os) { *os << c.name; }

class ShapeEndsOnItsLastBar : public ::testing::TestWithParam<LastBar> {};

TEST_P(ShapeEndsOnItsLastBar, FootRunsAcrossTheShape) {
    const LastBar& c = GetParam();
    const std::optional<QImage> image = loadNamed(c.picture);
    ASSERT_TRUE(image.has_value());
    const Reading reading = read(*image);
    ASSERT_TRUE(reading.example.has_value());
    const int least = c.inExample ? kFullPartLevel : kInkLevel;
    const QRect box = inkBounds(*image, c.inExample ? *reading.example : reading.shape, least);
    ASSERT_FALSE(box.isEmpty());
    const int foot = box.bottom() - 3;  // inside the anti-aliased edge of the cut
    int widest = 0;
    int run = 0;
    for (int x = box.left(); x <= box.right(); ++x) {
        run = image->pixelIndex(x, foot) >= least ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    EXPECT_GE(widest, box.width() / 2) << "the vertical runs on below the last bar";
}

const LastBar kLastBars[] = {
    {"s4_ends_on_its_second_bar", "s4", false},
    {"s4_example_ends_on_its_second_bar", "s4", true},
};

INSTANTIATE_TEST_SUITE_P(Rows, ShapeEndsOnItsLastBar, ::testing::ValuesIn(kLastBars),
                         [](const auto& info) { return std::string(info.param.name); });

// One hand draws the set: a further shape's large form has the stroke weight of the others,
// whether it is a dot grown to be seen or a whole radical. Magnified to fill the box, short
// cuts came out at twice the weight of the long ones (68 against 32 pixels).
constexpr double kLeastWeightShare = 0.75;
constexpr double kMostWeightShare = 1.33;

TEST(PictureSet, LargeShapesShareOneStrokeWeight) {
    std::vector<std::pair<std::string, double>> weights;
    for (const std::string& name : promptNames()) {
        if (name.size() == 1) continue;  // a letter fills its picture, drawn bare
        const std::optional<QImage> image = loadNamed(name);
        ASSERT_TRUE(image.has_value()) << name;
        const Reading reading = read(*image);
        weights.emplace_back(name, pictures::strokeWeight(*image, reading.shape, kInkLevel));
    }
    ASSERT_FALSE(weights.empty());
    std::vector<double> sorted;
    for (const auto& [name, weight] : weights) sorted.push_back(weight);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    ASSERT_GT(median, 0);
    for (const auto& [name, weight] : weights) {
        EXPECT_GE(weight / median, kLeastWeightShare)
            << name << ": strokes of " << weight << " px, the set's median " << median;
        EXPECT_LE(weight / median, kMostWeightShare)
            << name << ": strokes of " << weight << " px, the set's median " << median;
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
    const QSize cell(pictures::kPromptBox / 2);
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
        const std::optional<QImage> image = test_support::loadPicture(picFolder(), names[i]);
        EXPECT_TRUE(image.has_value()) << names[i].toStdString();
        if (image) painter.drawImage(box, *image);  // stretched, as the window shows it
        const ShapeRow* const row = pictures_test::shapeNamed(names[i]);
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
