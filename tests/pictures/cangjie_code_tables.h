// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the Cangjie codes of single characters from the code tables installed from Debian.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pictures_test {

// Character (one code point) -> its codes, lower case, as the table lists them.
using CodeMap = std::map<char32_t, std::vector<std::string>>;

// Each reader keeps the codes of the given characters only: a test reads what it checks,
// not the tens of thousands of characters of a whole table.
class CangjieCodeTables {
public:
    // rime-data-cangjie5's cangjie5.dict.yaml: "text<TAB>code..." after the "..." line.
    // Nothing, with the reason, when the file cannot be read or has no entries.
    static std::optional<CodeMap> readRimeDictionary(const QString& path, const QString& characters,
                                                     QString* error);

    // libcangjie2-data's cangjie.db, the codes of one Cangjie generation (3 or 5).
    // Nothing, with the reason, when the database cannot be read.
    static std::optional<CodeMap> readLibcangjie(const QString& path, int version,
                                                 const QString& characters, QString* error);
};

}  // namespace pictures_test
