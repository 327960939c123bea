// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every prompt in the order of its number, for the checks that walk the whole table; the
// program itself only ever looks one up.
#pragma once

#include <vector>

#include "drill/prompt_table.h"

namespace drill::testing {

inline std::vector<PromptEntry> allPromptEntries() {
    std::vector<PromptEntry> entries;
    for (int number = 1; number <= PromptTable::kSize; ++number)
        entries.push_back(PromptTable::at(number));
    return entries;
}

}  // namespace drill::testing
