// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/prompt_table.h"

#include <gtest/gtest.h>

#include <map>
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

TEST(PromptTable, EveryRowFollowsTheNamingRule) {
    // Per letter: how many further shapes it has, in keyboard order without x.
    const std::map<char, int> counts{{'a', 2}, {'b', 4}, {'c', 3}, {'d', 2}, {'e', 3}, {'f', 4},
                                     {'g', 2}, {'h', 3}, {'i', 3}, {'j', 1}, {'k', 3}, {'l', 4},
                                     {'m', 4}, {'n', 6}, {'o', 5}, {'p', 6}, {'q', 3}, {'r', 1},
                                     {'s', 4}, {'t', 6}, {'u', 3}, {'v', 4}, {'w', 2}, {'y', 4}};
    std::vector<std::string> expected;
    for (const auto& [letter, count] : counts)
        for (int i = 1; i <= count; ++i) expected.push_back(std::string{letter} + char('0' + i));
    for (const auto& [letter, count] : counts) expected.emplace_back(1, letter);
    ASSERT_EQ(expected.size(), std::size_t{PromptTable::kSize});

    std::set<std::string> names;
    for (int n = 1; n <= PromptTable::kSize; ++n) {
        SCOPED_TRACE(n);
        const PromptEntry& e = PromptTable::at(n);
        EXPECT_EQ(e.number, n);
        EXPECT_EQ(e.pictureName, expected[n - 1]);
        EXPECT_EQ(e.keyCode, e.pictureName[0] - 'a' + 'A');
        EXPECT_NE(e.keyCode, 88);
        EXPECT_NE(e.keyCode, 90);
        names.emplace(e.pictureName);
    }
    EXPECT_EQ(names.size(), std::size_t{PromptTable::kSize});
}

}  // namespace
}  // namespace drill
