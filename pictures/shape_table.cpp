// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/shape_table.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <set>

namespace pictures {

namespace {

// The columns the generator and the tests need; the table may carry more.
constexpr const char* kNameColumn = "name";
constexpr const char* kKeyColumn = "key";
constexpr const char* kCodepointsColumn = "codepoints";
constexpr const char* kDescriptionColumn = "description";
constexpr const char* kExamplesColumn = "examples";
constexpr const char* kDrawingColumn = "drawing";
constexpr const char* kContextColumn = "context";

// "U+65E5 U+2FFF" -> the string of those code points.
std::optional<QString> parseCodepoints(const QString& field) {
    static const QRegularExpression kCodepoint(QStringLiteral("^U\\+([0-9A-Fa-f]{4,6})$"));
    QString text;
    const QStringList parts = field.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return std::nullopt;
    for (const QString& part : parts) {
        const QRegularExpressionMatch match = kCodepoint.match(part);
        if (!match.hasMatch()) return std::nullopt;
        const char32_t cp = match.captured(1).toUInt(nullptr, 16);
        if (cp > 0x10FFFF) return std::nullopt;
        text += QString::fromUcs4(&cp, 1);
    }
    return text;
}

// The code points the painter can draw alone: one character, ⿿X or ⿻AB.
bool isDrawable(const QString& text) {
    const QList<uint> cps = text.toUcs4();
    const qsizetype operands =
        std::count_if(cps.begin(), cps.end(), [](uint cp) { return !isDescriptionOperator(cp); });
    if (cps.size() == 1) return operands == 1;
    if (cps.size() == 2) return cps[0] == kTurned && operands == 1;
    if (cps.size() == 3) return cps[0] == kOverlaid && operands == 2;
    return false;
}

// An empty field is no selection; anything else must read as one.
bool readSelection(const QString& field, std::optional<ShapeSelection>* into, QString* why) {
    if (field.isEmpty()) return true;
    *into = ShapeSelection::parse(field, why);
    return into->has_value();
}

// A drawing, and after the word "over" what is drawn faint under it. The field is trimmed,
// so a word "over" with nothing after it stays in the drawing, which refuses it. A field
// that starts with "over" draws the shape from its example's part, over what follows.
bool readDrawing(const QString& field, ShapeRow* row, QString* why) {
    static const QString kOver = QStringLiteral(" over ");
    if (field.startsWith(kOver.mid(1)))
        return readSelection(field.mid(kOver.size() - 1).trimmed(), &row->surround, why);
    const qsizetype over = field.indexOf(kOver);
    if (over < 0) return readSelection(field, &row->drawing, why);
    return readSelection(field.left(over).trimmed(), &row->drawing, why) &&
           readSelection(field.mid(over + kOver.size()).trimmed(), &row->surround, why);
}

}  // namespace

std::optional<ShapeTable> ShapeTable::read(const QString& path, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<ShapeTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(path + QStringLiteral(": cannot open"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return fail(path + QStringLiteral(": empty"));

    const QStringList header = lines.front().trimmed().split(u'\t');
    const auto column = [&header](const char* name) { return header.indexOf(QLatin1String(name)); };
    const int nameCol = column(kNameColumn);
    const int keyCol = column(kKeyColumn);
    const int cpCol = column(kCodepointsColumn);
    const int descCol = column(kDescriptionColumn);
    const int exCol = column(kExamplesColumn);
    const int drawCol = column(kDrawingColumn);
    const int contextCol = column(kContextColumn);
    if (nameCol < 0 || keyCol < 0 || cpCol < 0 || descCol < 0 || exCol < 0 || drawCol < 0 ||
        contextCol < 0)
        return fail(path + QStringLiteral(": a needed column is missing from the header"));

    static const QRegularExpression kName(QStringLiteral("^[a-wy][1-9]?$"));
    ShapeTable table;
    std::set<QString> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i];
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QString where = path + u':' + QString::number(i + 1) + QStringLiteral(": ");
        // Keep empty fields: the examples of a bare letter are empty.
        const QStringList fields = line.split(u'\t');
        if (fields.size() != header.size())
            return fail(where + QStringLiteral("wrong field count"));

        ShapeRow row;
        row.name = fields[nameCol].trimmed();
        if (!kName.match(row.name).hasMatch()) return fail(where + QStringLiteral("bad name"));
        if (!seen.insert(row.name).second) return fail(where + QStringLiteral("name repeated"));
        const QString key = fields[keyCol].trimmed();
        if (key.size() != 1 || key[0] < u'A' || key[0] > u'Z')
            return fail(where + QStringLiteral("key is not one upper-case letter"));
        row.key = static_cast<char>(key[0].unicode());
        const std::optional<QString> text = parseCodepoints(fields[cpCol]);
        if (!text) return fail(where + QStringLiteral("bad code points"));
        row.text = *text;
        row.description = fields[descCol].trimmed();
        row.examples = fields[exCol].trimmed();
        QString why;
        if (!readDrawing(fields[drawCol].trimmed(), &row, &why) ||
            !readSelection(fields[contextCol].trimmed(), &row.context, &why))
            return fail(where + why);
        if (row.surround && !row.drawing && !row.context)
            return fail(where + QStringLiteral("\"over\" alone draws the shape from its "
                                               "example, and the row has none"));
        if (!row.drawing && !isDrawable(row.text))
            return fail(where + QStringLiteral("code points with no drawing are one character, "
                                               "⿿X or ⿻AB"));
        table.rows_.push_back(std::move(row));
    }
    return table;
}

}  // namespace pictures
