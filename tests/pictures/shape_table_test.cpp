// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The shape table against the prompt table and the Cangjie code tables installed from Debian.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "drill/prompt_table.h"
#include "pictures/shape_table.h"
#include "tests/pictures/cangjie_code_tables.h"
#include "tests/pictures/project_shape_table.h"

namespace {

using pictures::ShapeRow;
using pictures::ShapeTable;
using pictures_test::CangjieCodeTables;
using pictures_test::CodeMap;

const ShapeTable& table() { return pictures_test::projectShapeTable(); }

bool isLetterRow(const ShapeRow& row) { return row.name.size() == 1; }

TEST(ShapeTable, HasOneRowPerPromptWithTheSameKey) {
    ASSERT_EQ(table().rows().size(), static_cast<size_t>(drill::PromptTable::kSize));
    for (const drill::PromptEntry& entry : drill::PromptTable::entries()) {
        const QString name = QString::fromUtf8(entry.pictureName.data(),
                                               static_cast<qsizetype>(entry.pictureName.size()));
        SCOPED_TRACE(name.toStdString());
        const ShapeRow* const row = table().find(name);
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

// Shapes that only the 5th generation codes on their own key (ㅑ as S in 面, 非, 韭);
// the 3rd generation splits them differently.
const QStringList kFifthGenerationOnly{QStringLiteral("s4")};

const std::vector<CodeSource>& codeSources() {
    static const std::vector<CodeSource> sources = [] {
        std::vector<CodeSource> loaded;
        QString error;
        if (auto rime =
                CangjieCodeTables::readRimeDictionary(QStringLiteral(CANGJIE5_DICT), &error))
            loaded.push_back({"rime cangjie5", 5, std::move(*rime)});
        else
            ADD_FAILURE() << error.toStdString() << " (package rime-data-cangjie5)";
        for (const int version : {3, 5}) {
            if (auto db = CangjieCodeTables::readLibcangjie(QStringLiteral(LIBCANGJIE_DB), version,
                                                            &error))
                loaded.push_back(
                    {"libcangjie v" + std::to_string(version), version, std::move(*db)});
            else
                ADD_FAILURE() << error.toStdString() << " (package libcangjie2-data)";
        }
        return loaded;
    }();
    return sources;
}

// Codes starting with x or z are the tables' alternates for rare forms, not the code.
std::vector<std::string> mainCodes(const CodeMap& codes, char32_t character) {
    std::vector<std::string> result;
    if (const auto found = codes.find(character); found != codes.end())
        std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(result),
                     [](const std::string& code) { return code[0] != 'x' && code[0] != 'z'; });
    return result;
}

TEST(ShapeTable, EachLetterIsCodedAsItself) {
    ASSERT_FALSE(codeSources().empty());
    int letters = 0;
    for (const ShapeRow& row : table().rows()) {
        if (!isLetterRow(row)) continue;
        ++letters;
        SCOPED_TRACE(row.name.toStdString());
        const QList<uint> cps = row.text.toUcs4();
        ASSERT_EQ(cps.size(), 1) << "a letter is one character";
        const std::string letter(1, static_cast<char>(row.key + ('a' - 'A')));
        for (const CodeSource& source : codeSources()) {
            SCOPED_TRACE(source.name);
            const std::vector<std::string> codes = mainCodes(source.codes, cps.front());
            EXPECT_NE(std::find(codes.begin(), codes.end(), letter), codes.end());
        }
    }
    EXPECT_EQ(letters, 24);
}

TEST(ShapeTable, ExamplesOfEachShapeContainItsKeyLetter) {
    ASSERT_FALSE(codeSources().empty());
    for (const ShapeRow& row : table().rows()) {
        if (isLetterRow(row)) continue;
        SCOPED_TRACE(row.name.toStdString());
        const QList<uint> examples = row.examples.toUcs4();
        EXPECT_GE(examples.size(), 2) << "too few example characters to trust the shape";
        const char letter = static_cast<char>(row.key + ('a' - 'A'));
        for (const uint example : examples) {
            SCOPED_TRACE(
                QString::fromUcs4(reinterpret_cast<const char32_t*>(&example), 1).toStdString());
            for (const CodeSource& source : codeSources()) {
                if (source.generation < 5 && kFifthGenerationOnly.contains(row.name)) continue;
                SCOPED_TRACE(source.name);
                const std::vector<std::string> codes = mainCodes(source.codes, example);
                ASSERT_FALSE(codes.empty()) << "the example is not in the table";
                for (const std::string& code : codes)
                    EXPECT_NE(code.find(letter), std::string::npos) << "code " << code;
            }
        }
    }
}

// The generator stops on a malformed table rather than drawing a wrong set.
TEST(ShapeTable, RefusesMalformedTables) {
    const QString header =
        QStringLiteral("name\tkey\tcodepoints\tdescription\texamples\tdrawing\n");
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"missing column", QStringLiteral("name\tkey\tcodepoints\n")},
        {"lower-case key", header + QStringLiteral("a\ta\tU+65E5\tsun\t\t\n")},
        {"bad code point", header + QStringLiteral("a\tA\t65E5\tsun\t\t\n")},
        {"code point beyond Unicode", header + QStringLiteral("a\tA\tU+110000\tsun\t\t\n")},
        {"name with x", header + QStringLiteral("x\tX\tU+65E5\tsun\t\t\n")},
        {"repeated name",
         header + QStringLiteral("a\tA\tU+65E5\tsun\t\t\na\tA\tU+65E5\tsun\t\t\n")},
        {"short row", header + QStringLiteral("a\tA\tU+65E5\n")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("shapes.tsv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text.toUtf8());
        file.close();
        QString error;
        EXPECT_FALSE(ShapeTable::read(path, &error).has_value());
        EXPECT_FALSE(error.isEmpty());
    }
}

}  // namespace
