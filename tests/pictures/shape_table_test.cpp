// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape table against the prompt table and the Cangjie code tables installed from Debian.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>

#include "pictures/shape_table.h"
#include "tests/pictures/cangjie_code_tables.h"
#include "tests/pictures/project_shape_table.h"
#include "tests/support/prompt_entries.h"

namespace {

using pictures::ShapeRow;
using pictures::ShapeTable;
using pictures_test::CangjieCodeTables;
using pictures_test::CodeMap;

const ShapeTable& table() { return pictures_test::projectShapeTable(); }

bool isLetterRow(const ShapeRow& row) { return row.name.size() == 1; }

// The prompt table is written from the names in this table at build time; what the
// derivation cannot carry is the key column, which must answer each prompt the same way.
TEST(ShapeTable, EveryPromptIsARowWithTheSameKey) {
    ASSERT_EQ(table().rows().size(), static_cast<size_t>(drill::PromptTable::kSize));
    for (const drill::PromptEntry& entry : drill::testing::allPromptEntries()) {
        const QString name = QString::fromUtf8(entry.pictureName.data(),
                                               static_cast<qsizetype>(entry.pictureName.size()));
        SCOPED_TRACE(name.toStdString());
        const ShapeRow* const row = pictures_test::shapeNamed(name);
        ASSERT_NE(row, nullptr) << "no shape for this prompt";
        EXPECT_EQ(static_cast<int>(row->key), entry.keyCode);
    }
}

// The codes of the character in each of the installed tables, so that a row is
// checked against rime's Cangjie 5 and against libcangjie's generations 3 and 5.
struct CodeSource {
    std::string name;
    int generation;
    CodeMap codes;
};

// The drill teaches the 5th generation. Where the 3rd splits a shape otherwise, the examples
// are ones it also codes with the key, among other codes (ㅑ: 非 LMSY and LMYYY, 面 MWSL and
// MWYL; not 韭, which it codes LMMM alone): there one code with the key is enough.
const QStringList kFifthGenerationShapes{QStringLiteral("s4")};

// The codes of the given characters in every installed table.
std::vector<CodeSource> codeSources(const QString& characters) {
    std::vector<CodeSource> loaded;
    QString error;
    if (auto rime = CangjieCodeTables::readRimeDictionary(QStringLiteral(CANGJIE5_DICT), characters,
                                                          &error))
        loaded.push_back({"rime cangjie5", 5, std::move(*rime)});
    else
        ADD_FAILURE() << error.toStdString() << " (package rime-data-cangjie5)";
    for (const int version : {3, 5}) {
        if (auto db = CangjieCodeTables::readLibcangjie(QStringLiteral(LIBCANGJIE_DB), version,
                                                        characters, &error))
            loaded.push_back({"libcangjie v" + std::to_string(version), version, std::move(*db)});
        else
            ADD_FAILURE() << error.toStdString() << " (package libcangjie2-data)";
    }
    return loaded;
}

// Codes starting with x or z are the tables' alternates for rare forms, not the code.
std::vector<std::string> mainCodes(const CodeMap& codes, char32_t character) {
    std::vector<std::string> result;
    if (const auto found = codes.find(character); found != codes.end())
        std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(result),
                     [](const std::string& code) { return code[0] != 'x' && code[0] != 'z'; });
    return result;
}

QString characterText(char32_t character) { return QString::fromUcs4(&character, 1); }

// The character a row shows its shape in: the second word of its context.
QString shownExample(const ShapeRow& row) {
    return row.context ? row.context->sourceText() : QString();
}

std::vector<std::string> rowNames(bool letters) {
    std::vector<std::string> names;
    for (const ShapeRow& row : table().rows())
        if (isLetterRow(row) == letters) names.push_back(row.name.toStdString());
    return names;
}

const ShapeRow& rowNamed(const std::string& name) {
    static const ShapeRow none;
    const ShapeRow* const row = pictures_test::shapeNamed(QString::fromStdString(name));
    return row ? *row : none;
}

// The bare letters are the 24 keys, a to y without x, each once.
TEST(ShapeTable, HasEachLetterKeyBare) {
    QString letters;
    for (const std::string& name : rowNames(true)) letters += QString::fromStdString(name);
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, QStringLiteral("abcdefghijklmnopqrstuvwy"));
}

class LetterRow : public ::testing::TestWithParam<std::string> {};

TEST_P(LetterRow, IsCodedAsItself) {
    const ShapeRow& row = rowNamed(GetParam());
    const std::vector<CodeSource> sources = codeSources(row.text);
    ASSERT_FALSE(sources.empty());
    const QList<uint> cps = row.text.toUcs4();
    ASSERT_EQ(cps.size(), 1) << "a letter is one character";
    const std::string letter(1, static_cast<char>(row.key + ('a' - 'A')));
    for (const CodeSource& source : sources) {
        SCOPED_TRACE(source.name);
        const std::vector<std::string> codes = mainCodes(source.codes, cps.front());
        EXPECT_NE(std::find(codes.begin(), codes.end(), letter), codes.end());
    }
    EXPECT_FALSE(row.context.has_value()) << "a letter is shown bare";
}

INSTANTIATE_TEST_SUITE_P(Letters, LetterRow, ::testing::ValuesIn(rowNames(true)),
                         [](const auto& info) { return info.param; });

class FurtherShapeRow : public ::testing::TestWithParam<std::string> {};

// Each example, and above all the one the picture shows, is coded with the key letter
// in every installed table: a learner who knows the code of the example finds the key.
TEST_P(FurtherShapeRow, ExamplesContainTheKeyLetter) {
    const ShapeRow& row = rowNamed(GetParam());
    const std::vector<CodeSource> sources = codeSources(row.examples);
    ASSERT_FALSE(sources.empty());
    const QList<uint> examples = row.examples.toUcs4();
    EXPECT_GE(examples.size(), 2) << "too few example characters to trust the shape";
    const QList<uint> shown = shownExample(row).toUcs4();
    ASSERT_EQ(shown.size(), 1) << "the picture shows one example character";
    EXPECT_TRUE(examples.contains(shown.front())) << "the example shown is not in examples";

    const char letter = static_cast<char>(row.key + ('a' - 'A'));
    for (const uint example : examples) {
        SCOPED_TRACE(characterText(example).toStdString());
        for (const CodeSource& source : sources) {
            SCOPED_TRACE(source.name);
            const std::vector<std::string> codes = mainCodes(source.codes, example);
            ASSERT_FALSE(codes.empty()) << "the example is not in the table";
            if (source.generation < 5 && kFifthGenerationShapes.contains(row.name)) {
                EXPECT_TRUE(std::any_of(codes.begin(), codes.end(),
                                        [letter](const std::string& code) {
                                            return code.find(letter) != std::string::npos;
                                        }))
                    << "no code has the key";
                continue;
            }
            for (const std::string& code : codes)
                EXPECT_NE(code.find(letter), std::string::npos) << "code " << code;
        }
    }
}

// The drill teaches Taiwan forms: every example is a character of Big5, the Taiwan code
// page, which has neither 义 nor 电 nor 开 nor 兑 (but 兌), nor the radicals 巛 and 幺.
TEST_P(FurtherShapeRow, ExamplesAreTaiwanForms) {
    const ShapeRow& row = rowNamed(GetParam());
    for (const uint example : row.examples.toUcs4()) {
        QStringEncoder big5("Big5");
        ASSERT_TRUE(big5.isValid()) << "Qt without the Big5 codec";
        const QByteArray bytes = big5.encode(characterText(example));
        EXPECT_FALSE(big5.hasError() || bytes.size() != 2) << characterText(example).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(FurtherShapes, FurtherShapeRow, ::testing::ValuesIn(rowNames(false)),
                         [](const auto& info) { return info.param; });

struct MalformedTable {
    const char* name;
    QString text;
    QString where;  // what the error must name: the line, and for a drawing its words
};

void PrintTo(const MalformedTable& c, std::ostream* os) { *os << c.name; }

class MalformedShapeTable : public ::testing::TestWithParam<MalformedTable> {};

// The generator stops on a malformed table rather than drawing a wrong set.
TEST_P(MalformedShapeTable, IsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shapes.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(GetParam().text.toUtf8());
    file.close();
    QString error;
    EXPECT_FALSE(ShapeTable::read(path, &error).has_value());
    EXPECT_TRUE(error.startsWith(path + u':'))
        << "the error names the file: " << error.toStdString();
    EXPECT_TRUE(error.contains(GetParam().where)) << error.toStdString();
}

const QString kHeader =
    QStringLiteral("name\tkey\tcodepoints\tdescription\texamples\tdrawing\tcontext\n");

// A row of the table with its drawing and context columns.
QString earthRow(const QString& codepoints, const QString& drawing, const QString& context) {
    return kHeader +
           QStringLiteral("g9\tG\t%1\tearth\t地城\t%2\t%3\n").arg(codepoints, drawing, context);
}

const QString kEarthPoint = QStringLiteral("U+571F");
const QString kLine2 = QStringLiteral(":2:");

const MalformedTable kMalformedTables[] = {
    {"missing_columns", QStringLiteral("name\tkey\tcodepoints\n"), QStringLiteral("column")},
    {"missing_context_column",
     QStringLiteral("name\tkey\tcodepoints\tdescription\texamples\tdrawing\n"
                    "a\tA\tU+65E5\tsun\t\t\n"),
     QStringLiteral("column")},
    {"lower_case_key", kHeader + QStringLiteral("a\ta\tU+65E5\tsun\t\t\t\n"), kLine2},
    {"bad_code_point", kHeader + QStringLiteral("a\tA\t65E5\tsun\t\t\t\n"), kLine2},
    {"code_point_beyond_unicode", kHeader + QStringLiteral("a\tA\tU+110000\tsun\t\t\t\n"), kLine2},
    {"name_with_x", kHeader + QStringLiteral("x\tX\tU+65E5\tsun\t\t\t\n"), kLine2},
    {"repeated_name",
     kHeader + QStringLiteral("a\tA\tU+65E5\tsun\t\t\t\na\tA\tU+65E5\tsun\t\t\t\n"),
     QStringLiteral(":3:")},
    {"short_row", kHeader + QStringLiteral("a\tA\tU+65E5\n"), kLine2},
    // Drawings are read with the table, so a bad one names its file and line.
    {"unknown_drawing", earthRow(kEarthPoint, QStringLiteral("mirror 地"), {}), kLine2},
    {"part_with_bad_bounds", earthRow(kEarthPoint, QStringLiteral("part 地 0.50 0.10"), {}),
     QStringLiteral("part 地 0.50 0.10")},
    {"part_of_two_characters", earthRow(kEarthPoint, QStringLiteral("part 地地 0 1"), {}), kLine2},
    {"part_without_bounds", earthRow(kEarthPoint, QStringLiteral("part 地"), {}), kLine2},
    {"unsupported_description", earthRow(QStringLiteral("U+2FF0 U+65E5 U+6708"), {}, {}), kLine2},
    {"two_plain_code_points", earthRow(QStringLiteral("U+65E5 U+6708"), {}, {}), kLine2},
    {"cut_of_two_characters", earthRow(kEarthPoint, QStringLiteral("cut 地地"), {}), kLine2},
    {"cut_contour_not_a_number", earthRow(kEarthPoint, QStringLiteral("cut 地 contours a"), {}),
     QStringLiteral("cut 地 contours a")},
    {"cut_clip_of_three_numbers", earthRow(kEarthPoint, QStringLiteral("cut 地 clip 0 0 1"), {}),
     kLine2},
    {"cut_clip_upside_down", earthRow(kEarthPoint, QStringLiteral("cut 地 clip 0 1 1 0"), {}),
     kLine2},
    {"cut_unknown_word", earthRow(kEarthPoint, QStringLiteral("cut 地 mirror"), {}), kLine2},
    {"cut_polygon_of_two_points",
     earthRow(kEarthPoint, QStringLiteral("cut 地 poly 0 0 1 1 clip 0 0 1 1"), {}), kLine2},
    {"cut_polygon_with_half_a_point",
     earthRow(kEarthPoint, QStringLiteral("cut 地 poly 0 0 1 0 1"), {}), kLine2},
    {"nothing_over", earthRow(kEarthPoint, QStringLiteral("cut 地 contours 0 over "), {}),
     QStringLiteral("over")},
    {"over_a_code_point", earthRow(kEarthPoint, QStringLiteral("cut 地 contours 0 over 地"), {}),
     kLine2},
    {"over_alone_a_code_point",
     earthRow(kEarthPoint, QStringLiteral("over 地"), QStringLiteral("cut 地 contours 0")), kLine2},
    {"over_alone_with_no_example", earthRow(kEarthPoint, QStringLiteral("over cut 地"), {}),
     QStringLiteral("example")},
    {"context_of_a_code_point", earthRow(kEarthPoint, {}, QStringLiteral("地")), kLine2},
    {"context_clip_upside_down", earthRow(kEarthPoint, {}, QStringLiteral("cut 地 clip 0 1 1 0")),
     kLine2},
};

INSTANTIATE_TEST_SUITE_P(Faults, MalformedShapeTable, ::testing::ValuesIn(kMalformedTables),
                         [](const auto& info) { return std::string(info.param.name); });

// The same rows, well formed, are read: the faults above are refused for their fault.
TEST(ShapeTable, ReadsAWellFormedTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("shapes.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((kHeader + QStringLiteral("a\tA\tU+65E5\tsun\t\t\t\n"
                                         "a1\tA\tU+66F0\tsay\t書曹\t\tcut 書 contours 0,1,2\n"
                                         "w1\tW\tU+56D7\tframe\t國回\tcut 國 contours 5,6 "
                                         "over cut 國 clip 0 0 1 0.5\tcut 國 contours 5,6\n"
                                         "g2\tG\tU+571F\tearth\t地城\tpart 地 0 0.4\t"
                                         "cut 地 contours 0 clip 0 0.5 1 1 poly 0 0 0.3 0 "
                                         "0 0.3 clip 0 0 0.1 0.2\n"
                                         "m4\tM\tU+31C0\trise\t刁冰\tover cut 刁\t"
                                         "cut 刁 contours 0\n"))
                   .toUtf8());
    file.close();
    QString error;
    const std::optional<ShapeTable> read = ShapeTable::read(path, &error);
    ASSERT_TRUE(read.has_value()) << error.toStdString();
    ASSERT_EQ(read->rows().size(), 5u);
    EXPECT_FALSE(read->rows()[0].drawing || read->rows()[0].context || read->rows()[0].surround);
    const ShapeRow& say = read->rows()[1];
    EXPECT_EQ(say.key, 'A');
    EXPECT_EQ(say.text, QStringLiteral("曰"));
    EXPECT_EQ(say.examples, QStringLiteral("書曹"));
    EXPECT_FALSE(say.drawing.has_value());
    ASSERT_TRUE(say.context.has_value());
    EXPECT_EQ(say.context->kind, pictures::ShapeSelection::Kind::Cut);
    EXPECT_EQ(say.context->sourceText(), QStringLiteral("書"));
    EXPECT_EQ(say.context->contours, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(say.context->clips.empty());

    EXPECT_FALSE(say.surround.has_value());

    const ShapeRow& frame = read->rows()[2];
    ASSERT_TRUE(frame.drawing.has_value());
    EXPECT_EQ(frame.drawing->contours, (std::vector<int>{5, 6}));
    EXPECT_TRUE(frame.drawing->clips.empty()) << "the surround's clip went to the drawing";
    ASSERT_TRUE(frame.surround.has_value());
    EXPECT_EQ(frame.surround->sourceText(), QStringLiteral("國"));
    EXPECT_TRUE(frame.surround->contours.empty());
    ASSERT_EQ(frame.surround->clips.size(), 1u);
    EXPECT_DOUBLE_EQ(frame.surround->clips[0].y1, 0.5);

    const ShapeRow& earth = read->rows()[3];
    ASSERT_TRUE(earth.drawing.has_value());
    EXPECT_EQ(earth.drawing->kind, pictures::ShapeSelection::Kind::Part);
    EXPECT_EQ(earth.drawing->sourceText(), QStringLiteral("地"));
    EXPECT_DOUBLE_EQ(earth.drawing->left, 0);
    EXPECT_DOUBLE_EQ(earth.drawing->right, 0.4);
    ASSERT_TRUE(earth.context.has_value());
    EXPECT_EQ(earth.context->contours, std::vector<int>{0});
    ASSERT_EQ(earth.context->clips.size(), 2u);
    EXPECT_DOUBLE_EQ(earth.context->clips[1].x1, 0.1);
    EXPECT_DOUBLE_EQ(earth.context->clips[1].y1, 0.2);
    ASSERT_EQ(earth.context->polygons.size(), 1u);
    EXPECT_EQ(earth.context->polygons[0], (std::vector<QPointF>{{0, 0}, {0.3, 0}, {0, 0.3}}));

    // "over" alone: the shape is its example's part, drawn over the rest of 刁.
    const ShapeRow& rise = read->rows()[4];
    EXPECT_FALSE(rise.drawing.has_value()) << "the surround went to the drawing";
    ASSERT_TRUE(rise.surround.has_value());
    EXPECT_EQ(rise.surround->sourceText(), QStringLiteral("刁"));
    EXPECT_TRUE(rise.surround->contours.empty());
    ASSERT_TRUE(rise.context.has_value());
    EXPECT_EQ(rise.context->contours, std::vector<int>{0});
}

}  // namespace
