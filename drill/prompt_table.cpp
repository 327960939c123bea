// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/prompt_table.h"

#include <algorithm>
#include <array>

namespace drill {
namespace {

// The letters in keyboard order without 'x', with how many further shapes each stands
// for. The further shapes come first (a1, a2, b1 ... y4), then the bare letters. The rows are
// written at configure time from the names in pictures/shapes.tsv.
struct LetterShapes {
    char letter;
    int count;
};
constexpr auto kLetters = std::to_array<LetterShapes>({
#include "prompt_letters.inc"
});

constexpr int kShapeRows = [] {
    int total = 0;
    for (const auto& l : kLetters) total += l.count;
    return total;
}();
static_assert(kShapeRows + static_cast<int>(kLetters.size()) == PromptTable::kSize);

// Storage for the picture names: two characters each, the second a digit or nothing.
struct NameStore {
    std::array<std::array<char, 2>, PromptTable::kSize> chars{};
    std::array<std::size_t, PromptTable::kSize> lengths{};
};

constexpr NameStore makeNames() {
    NameStore store;
    int row = 0;
    for (const auto& l : kLetters) {
        for (int i = 1; i <= l.count; ++i, ++row) {
            store.chars[row] = {l.letter, static_cast<char>('0' + i)};
            store.lengths[row] = 2;
        }
    }
    for (const auto& l : kLetters) {
        store.chars[row] = {l.letter, '\0'};
        store.lengths[row] = 1;
        ++row;
    }
    return store;
}

constexpr NameStore kNames = makeNames();

constexpr std::array<PromptEntry, PromptTable::kSize> makeTable() {
    std::array<PromptEntry, PromptTable::kSize> table{};
    for (int row = 0; row < PromptTable::kSize; ++row) {
        const char letter = kNames.chars[row][0];
        table[row] = PromptEntry{static_cast<std::int16_t>(row + 1),
                                 std::string_view(kNames.chars[row].data(), kNames.lengths[row]),
                                 static_cast<std::int16_t>(letter - 'a' + 'A')};
    }
    return table;
}

constexpr std::array<PromptEntry, PromptTable::kSize> kTable = makeTable();

}  // namespace

const PromptEntry& PromptTable::at(int number) {
    return kTable[static_cast<std::size_t>(std::clamp(number, 1, kSize) - 1)];
}

}  // namespace drill
