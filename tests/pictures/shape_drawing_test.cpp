// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every shape is drawn from the outlines of the one Taiwan face, never from a fallback.
#include <gtest/gtest.h>

#include "pictures/picture_geometry.h"
#include "pictures/shape_painter.h"
#include "pictures/shape_table.h"

namespace {

using pictures::ShapePainter;
using pictures::ShapeRow;
using pictures::ShapeTable;

ShapeTable readTable() {
    QString error;
    std::optional<ShapeTable> read = ShapeTable::read(QStringLiteral(CANGJIE_SHAPE_TABLE), &error);
    EXPECT_TRUE(read.has_value()) << error.toStdString();
    return read.value_or(ShapeTable{});
}

TEST(ShapeDrawing, EveryGlyphIsInTheChosenFace) {
    QString error;
    const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
    ASSERT_TRUE(face.has_value()) << error.toStdString() << " (package fonts-noto-cjk)";
    EXPECT_EQ(face->familyName(), QLatin1String(pictures::kFaceFamily));

    const ShapePainter painter(*face);
    const ShapeTable table = readTable();
    ASSERT_FALSE(table.rows().empty());
    for (const ShapeRow& row : table.rows()) {
        SCOPED_TRACE(row.name.toStdString());
        const QString glyphs = ShapePainter::glyphText(row);
        ASSERT_FALSE(glyphs.isEmpty());
        for (const uint cp : glyphs.toUcs4()) {
            SCOPED_TRACE(QStringLiteral("U+%1").arg(cp, 4, 16, QLatin1Char('0')).toStdString());
            EXPECT_TRUE(face->supportsCharacter(cp));
            const QList<quint32> indexes = face->glyphIndexesForString(
                QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
            ASSERT_EQ(indexes.size(), 1);
            EXPECT_NE(indexes.front(), 0u) << "the face's missing-glyph box";
        }
        QString why;
        const std::optional<QPainterPath> outline = painter.outline(row, &why);
        ASSERT_TRUE(outline.has_value()) << why.toStdString();
        EXPECT_FALSE(outline->isEmpty());
    }
}

// Taiwan forms: the Taiwan face draws 艹 as two separate crosses (two outlines), where the
// mainland and Japanese faces join them with one bar. t1 relies on this.
TEST(ShapeDrawing, FaceDrawsTaiwanForms) {
    QString error;
    const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
    ASSERT_TRUE(face.has_value()) << error.toStdString();
    const QList<quint32> grass = face->glyphIndexesForString(QStringLiteral("艹"));
    ASSERT_EQ(grass.size(), 1);
    EXPECT_EQ(face->pathForGlyph(grass.front()).toSubpathPolygons().size(), 2);
}

// The drawings that are not a single code point fail loudly on a bad description.
TEST(ShapeDrawing, RefusesDrawingsItCannotDo) {
    QString error;
    const std::optional<QRawFont> face = ShapePainter::loadFace(&error);
    ASSERT_TRUE(face.has_value()) << error.toStdString();
    const ShapePainter painter(*face);
    const struct {
        const char* what;
        QString text;
        QString drawing;
    } cases[] = {
        {"unknown drawing", QStringLiteral("日"), QStringLiteral("mirror 日")},
        {"part selecting nothing", QStringLiteral("土"), QStringLiteral("part 地 0.95 1.00")},
        {"part with bad bounds", QStringLiteral("土"), QStringLiteral("part 地 0.50 0.10")},
        {"part of two characters", QStringLiteral("土"), QStringLiteral("part 地地 0 1")},
        {"code point not in the face", QString::fromUcs4(U"\U0001F600", 1), QString()},
        {"unsupported description", QString::fromUcs4(U"\u2FF0日月", 3), QString()},
        {"two plain code points", QStringLiteral("日月"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShapeRow row;
        row.name = QStringLiteral("a9");
        row.key = 'A';
        row.text = c.text;
        row.drawing = c.drawing;
        QString why;
        EXPECT_FALSE(painter.paint(row, pictures::kPromptSize, &why).has_value());
        EXPECT_FALSE(why.isEmpty());
    }
}

}  // namespace
