// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/prompt_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace drill {
namespace {

struct Row {
    int number;
    const char* name;
    int key;
};

TEST(PromptTable, KnownRows) {
    const Row rows[] = {
        {1, "a1", 65},  {2, "a2", 65},  {3, "b1", 66},  {11, "d2", 68}, {27, "j1", 74},
        {39, "n1", 78}, {44, "n6", 78}, {59, "r1", 82}, {69, "t6", 84}, {82, "y4", 89},
        {83, "a", 65},  {92, "j", 74},  {100, "r", 82}, {101, "s", 83}, {106, "y", 89},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        const PromptEntry& e = PromptTable::at(row.number);
        EXPECT_EQ(e.number, row.number);
        EXPECT_EQ(e.pictureName, row.name);
        EXPECT_EQ(e.keyCode, row.key);
    }
}

// The rows are derived from the picture names at build time: whatever the picture table
// holds, the numbering must come out as the draw expects it. The further shapes come first,
// by letter and then by number from 1 without a gap; then every letter once, in keyboard
// order without x, and each further shape's letter among them.
TEST(PromptTable, DerivedRowsFollowTheNumberingRule) {
    const std::string keyboardLetters = "abcdefghijklmnopqrstuvwy";
    const int shapeRows = PromptTable::kSize - static_cast<int>(keyboardLetters.size());
    std::set<std::string> names;
    std::string previous;
    for (int n = 1; n <= PromptTable::kSize; ++n) {
        SCOPED_TRACE(n);
        const PromptEntry& e = PromptTable::at(n);
        const std::string name(e.pictureName);
        EXPECT_EQ(e.number, n);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(e.keyCode, name[0] - 'a' + 'A');
        EXPECT_NE(keyboardLetters.find(name[0]), std::string::npos);
        if (n <= shapeRows) {
            ASSERT_EQ(name.size(), 2u);
            const bool sameLetter = !previous.empty() && previous[0] == name[0];
            EXPECT_EQ(name[1], sameLetter ? previous[1] + 1 : '1') << previous << " then " << name;
            if (!sameLetter && !previous.empty()) {
                EXPECT_LT(previous[0], name[0]);
            }
        } else {
            EXPECT_EQ(name,
                      std::string(1, keyboardLetters[static_cast<std::size_t>(n - shapeRows - 1)]));
        }
        names.insert(name);
        previous = name;
    }
    EXPECT_EQ(names.size(), std::size_t{PromptTable::kSize});
}

}  // namespace
}  // namespace drill
