// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/pictures/cangjie_code_tables.h"

#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <memory>

namespace pictures_test {

namespace {

// Keeps a code only when the text is exactly one code point and the code is not empty, lower-cased
// and appended in the order read, so a character listed twice gets both codes, duplicates
// included.
void addCode(CodeMap& codes, const QString& text, const QString& code) {
    const QList<uint> cps = text.toUcs4();
    if (cps.size() != 1 || code.isEmpty()) return;  // phrases are not needed
    codes[cps.front()].push_back(code.toLower().toStdString());
}

}  // namespace

std::optional<CodeMap> CangjieCodeTables::readRimeDictionary(const QString& path,
                                                             const QString& characters,
                                                             QString* error) {
    QFile file(path);
    // On failure the reason is written through `error`, so callers must pass a valid QString
    // pointer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    CodeMap codes;
    bool inEntries = false;  // the entries follow the YAML header, which ends with "..."
    bool anyEntry = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!inEntries) {
            // The "..." line itself is skipped too; a file without it never reaches any entry and
            // ends in the "no entries" error.
            inEntries = line == "...";
            continue;
        }
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 2) continue;
        // Any well-formed line counts, wanted or not, so a table holding none of `characters`
        // gives an empty map rather than an error.
        anyEntry = true;
        const QString text = QString::fromUtf8(fields[0]);
        // `contains` is a substring test, so a phrase found inside `characters` also passes here;
        // addCode then drops it.
        if (characters.contains(text)) addCode(codes, text, QString::fromUtf8(fields[1]));
    }
    if (!anyEntry) {
        *error = path + QStringLiteral(": no entries");
        return std::nullopt;
    }
    return codes;
}

std::optional<CodeMap> CangjieCodeTables::readLibcangjie(const QString& path, int version,
                                                         const QString& characters,
                                                         QString* error) {
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, so a handle SQLite returns even from a failed open is
    // closed, after errmsg reads the reason from it.
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    if (opened != SQLITE_OK) {
        *error = path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(raw));
        return std::nullopt;
    }
    sqlite3_stmt* rawStatement = nullptr;
    // `instr` keeps each row whose character occurs anywhere in the bound string of wanted
    // characters.
    const char* const query =
        "SELECT chars.chchar, codes.code FROM codes JOIN chars "
        "ON chars.char_index = codes.char_index "
        "WHERE codes.version = ?1 AND instr(?2, chars.chchar) > 0";
    if (sqlite3_prepare_v2(db.get(), query, -1, &rawStatement, nullptr) != SQLITE_OK) {
        *error = path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db.get()));
        return std::nullopt;
    }
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(rawStatement,
                                                                               &sqlite3_finalize);
    // One pass over the generation's codes: a query per character would scan it each time.
    const QByteArray wanted = characters.toUtf8();
    sqlite3_bind_int(statement.get(), 1, version);
    sqlite3_bind_text(statement.get(), 2, wanted.constData(), static_cast<int>(wanted.size()),
                      SQLITE_STATIC);
    CodeMap codes;
    int step = SQLITE_ROW;
    // `step` ends as SQLITE_DONE only when every row was read; any other code drops the partial
    // map and reports the error.
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        const auto code = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 1));
        // Rows with a NULL character or code are skipped.
        if (text && code) addCode(codes, QString::fromUtf8(text), QString::fromUtf8(code));
    }
    if (step != SQLITE_DONE) {
        *error = path + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db.get()));
        return std::nullopt;
    }
    return codes;
}

}  // namespace pictures_test
