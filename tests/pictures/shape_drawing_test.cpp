// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every shape is drawn from the outlines of the one Taiwan face, never from a fallback.
#include <gtest/gtest.h>

#include "pictures/picture_geometry.h"
#include "pictures/shape_painter.h"
#include "pictures/shape_table.h"
#include "tests/pictures/project_shape_table.h"

namespace {

using pictures::ShapePainter;
using pictures::ShapeRow;

const pictures::ShapeTable& table() { return pictures_test::projectShapeTable(); }

const ShapePainter& painter() {
    static const ShapePainter loaded = [] {
        QString error;
        const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
        if (!face) ADD_FAILURE() << error.toStdString() << " (package fonts-noto-cjk)";
        return ShapePainter(face.value_or(QRawFont()));
    }();
    return loaded;
}

std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (const ShapeRow& row : table().rows()) names.push_back(row.name.toStdString());
    return names;
}

// The code points whose outlines make up the shape: a drawing's or the example's source
// character, or the row's code points without the description operators.
QString glyphText(const ShapeRow& row) {
    if (row.drawing) return row.drawing->sourceText();
    if (row.context) return row.context->sourceText();
    QString glyphs;
    for (const char32_t cp : row.text.toUcs4())
        if (!pictures::isDescriptionOperator(cp)) glyphs += QString::fromUcs4(&cp, 1);
    return glyphs;
}

const ShapeRow& rowNamed(const std::string& name) {
    static const ShapeRow none;
    const ShapeRow* const row = pictures_test::shapeNamed(QString::fromStdString(name));
    return row ? *row : none;
}

TEST(ShapeDrawing, LoadsTheTaiwanFaceByItsFamily) {
    QString error;
    const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
    ASSERT_TRUE(face.has_value()) << error.toStdString() << " (package fonts-noto-cjk)";
    EXPECT_EQ(face->familyName(), QLatin1String(pictures::kFaceFamily));
}

class ShapeDrawingRow : public ::testing::TestWithParam<std::string> {};

// Each glyph a row draws from, shape and example, is the face's own, never its
// missing-glyph box.
TEST_P(ShapeDrawingRow, DrawsOnlyGlyphsOfTheChosenFace) {
    QString error;
    const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
    ASSERT_TRUE(face.has_value()) << error.toStdString();
    const ShapeRow& row = rowNamed(GetParam());
    ASSERT_FALSE(row.name.isEmpty());
    const QString glyphs = glyphText(row);
    ASSERT_FALSE(glyphs.isEmpty());
    for (const char32_t cp : glyphs.toUcs4()) {
        SCOPED_TRACE(QStringLiteral("U+%1").arg(uint(cp), 4, 16, QLatin1Char('0')).toStdString());
        EXPECT_TRUE(face->supportsCharacter(cp));
        const QList<quint32> indexes = face->glyphIndexesForString(QString::fromUcs4(&cp, 1));
        ASSERT_EQ(indexes.size(), 1);
        EXPECT_NE(indexes.front(), 0u) << "the face's missing-glyph box";
    }
    QString why;
    const std::optional<QPainterPath> outline = painter().outline(row, &why);
    ASSERT_TRUE(outline.has_value()) << why.toStdString();
    EXPECT_FALSE(outline->isEmpty());
}

// The bare letters stand alone; every further shape is shown in an example character,
// and what is inked in the example lies within that character.
TEST_P(ShapeDrawingRow, ShowsEachFurtherShapeInACharacter) {
    const ShapeRow& row = rowNamed(GetParam());
    ASSERT_FALSE(row.name.isEmpty());
    QString why;
    const std::optional<pictures::ShapeInContext> context = painter().context(row, &why);
    if (row.name.size() == 1) {
        EXPECT_FALSE(context.has_value()) << "a letter is shown bare";
        return;
    }
    ASSERT_TRUE(context.has_value()) << why.toStdString();
    ASSERT_FALSE(context->part.isEmpty());
    const QRectF part = context->part.boundingRect();
    const QRectF character = context->character.boundingRect();
    EXPECT_TRUE(character.adjusted(-1, -1, 1, 1).contains(part));
    // A part, not the whole character.
    const QPainterPath rest = context->character.subtracted(context->part);
    EXPECT_FALSE(rest.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, ShapeDrawingRow, ::testing::ValuesIn(rowNames()),
                         [](const auto& info) { return info.param; });

// Taiwan forms: the Taiwan face draws 艹 as two separate crosses (two outlines), where the
// mainland and Japanese faces join them with one bar. The t1 picture is drawn so.
TEST(ShapeDrawing, DrawsTheGrassOfTheTaiwanForm) {
    const ShapeRow& grass = rowNamed("t1");
    ASSERT_EQ(grass.text, QStringLiteral("艹"));
    const std::optional<QPainterPath> outline = painter().outline(grass, nullptr);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->toSubpathPolygons().size(), 2);
}

// A row drawn from a selection written as in the table.
ShapeRow selectionRow(const QString& drawing, const QString& context = {}) {
    ShapeRow row;
    row.name = QStringLiteral("a9");
    row.key = 'A';
    row.text = QStringLiteral("日");
    QString why;
    if (!drawing.isEmpty()) row.drawing = pictures::ShapeSelection::parse(drawing, &why);
    if (!context.isEmpty()) row.context = pictures::ShapeSelection::parse(context, &why);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    return row;
}

// A cut keeps the chosen outlines and nothing outside its boxes.
TEST(ShapeDrawing, CutsByContourAndByBox) {
    const auto outline = [](const QString& drawing) {
        QString why;
        const std::optional<QPainterPath> path = painter().outline(selectionRow(drawing), &why);
        EXPECT_TRUE(path.has_value()) << why.toStdString();
        return path.value_or(QPainterPath());
    };
    // The frame of 國 is one ring, an outer outline and its hole: the inside stays empty.
    const QPainterPath ring = outline(QStringLiteral("cut 國 contours 5,6"));
    EXPECT_EQ(ring.toSubpathPolygons().size(), 2);
    EXPECT_FALSE(ring.contains(ring.boundingRect().center()));
    EXPECT_EQ(outline(QStringLiteral("cut 國")).toSubpathPolygons().size(), 7);
    // Boxes are shares of the em square, measured from its top.
    EXPECT_LE(outline(QStringLiteral("cut 國 clip 0 0 1 0.5")).boundingRect().bottom(),
              0.5 * 1000 - 880 + 0.5);
    const QPainterPath both =
        outline(QStringLiteral("cut 國 contours 5,6 clip 0 0 0.3 0.3 clip 0.7 0.7 1 1"));
    EXPECT_EQ(both.toSubpathPolygons().size(), 2);
    EXPECT_FALSE(both.intersects(QRectF(400, -880 + 400, 200, 200)));
    // A polygon cuts along a slant: of the ring, only what lies above the diagonal from the
    // bottom left to the top right, and a box over it adds to it rather than cancelling it.
    const QPainterPath slant = outline(QStringLiteral("cut 國 contours 5,6 poly 0 1 1 0 0 0"));
    EXPECT_TRUE(slant.intersects(QRectF(0, -880, 300, 300)));
    EXPECT_FALSE(slant.intersects(QRectF(700, -880 + 700, 300, 300)));
    const QPainterPath crossed =
        outline(QStringLiteral("cut 國 contours 5,6 poly 0 1 1 0 0 0 clip 0 0 0.5 0.5"));
    EXPECT_TRUE(crossed.intersects(QRectF(0, -880, 300, 300)));
}

struct BadDrawing {
    const char* name;
    QString text;
    QString drawing;
    QString context;
};

void PrintTo(const BadDrawing& c, std::ostream* os) { *os << c.name; }

class RefusedDrawing : public ::testing::TestWithParam<BadDrawing> {};

// What the table reader cannot see, because it depends on the face, fails loudly when
// drawn: the malformed drawings themselves are the table's faults (shape_table_test).
TEST_P(RefusedDrawing, GivesNoPictureAndSaysWhy) {
    ShapeRow row = selectionRow(GetParam().drawing, GetParam().context);
    row.text = GetParam().text;
    QString why;
    EXPECT_FALSE(painter().paint(row, pictures::kPromptSize, &why).has_value());
    EXPECT_FALSE(why.isEmpty());
}

const QString kEarth = QStringLiteral("土");

const BadDrawing kBadDrawings[] = {
    {"part_selecting_nothing", kEarth, QStringLiteral("part 地 0.95 1.00"), {}},
    {"code_point_not_in_the_face", QString::fromUcs4(U"\U0001F600", 1), {}, {}},
    {"cut_contour_beyond_the_glyph", kEarth, QStringLiteral("cut 地 contours 0,9"), {}},
    {"cut_clip_selecting_nothing", kEarth, QStringLiteral("cut 地 clip 0.98 0 1 0.01"), {}},
    {"context_selecting_nothing", kEarth, {}, QStringLiteral("cut 地 clip 0.98 0 1 0.01")},
    {"context_not_in_the_face", kEarth, {}, QStringLiteral("cut \U0001F600")},
};

INSTANTIATE_TEST_SUITE_P(Faults, RefusedDrawing, ::testing::ValuesIn(kBadDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

// A surround that the face leaves empty fails as the drawing would, naming the row.
TEST(RefusedDrawing, SurroundSelectingNothing) {
    ShapeRow row = selectionRow(QStringLiteral("cut 地 contours 0"), QStringLiteral("cut 地"));
    QString why;
    row.surround = pictures::ShapeSelection::parse(QStringLiteral("cut 地 contours 9"), &why);
    ASSERT_TRUE(row.surround.has_value()) << why.toStdString();
    EXPECT_FALSE(painter().paint(row, pictures::kPromptSize, &why).has_value());
    EXPECT_TRUE(why.contains(QStringLiteral("contour 9"))) << why.toStdString();
}

}  // namespace
