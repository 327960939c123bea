// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Everything the drill can show: its pictures, each with the letter key that answers it.
#pragma once

#include <cstdint>
#include <string_view>

namespace drill {

struct PromptEntry {
    std::int16_t number;           // 1 to PromptTable::kSize, the value the draw produces
    std::string_view pictureName;  // "a1" ... "y4", then "a" ... "y"
    std::int16_t keyCode;          // code of the upper-case letter, 65 ('A') to 89 ('Y')
};

class PromptTable {
public:
    // Also the multiplier of the draw: the two must stay equal. The one place the count of
    // pictures is written; the shape table and the picture set are checked against it.
    static constexpr int kSize = 106;

    // Number 1 to kSize. Any other number gives the nearest end of the table.
    static const PromptEntry& at(int number);
};

}  // namespace drill
