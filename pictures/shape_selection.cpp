// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/shape_selection.h"

#include <QStringList>

namespace pictures {

namespace {

const QString kPartKeyword = QStringLiteral("part");
const QString kCutKeyword = QStringLiteral("cut");
const QString kContoursKeyword = QStringLiteral("contours");
const QString kClipKeyword = QStringLiteral("clip");
const QString kPolygonKeyword = QStringLiteral("poly");

}  // namespace

std::optional<ShapeSelection> ShapeSelection::parse(const QString& text, QString* why) {
    const auto fail = [&](const QString& reason) -> std::optional<ShapeSelection> {
        if (why) *why = QStringLiteral("drawing \"%1\": %2").arg(text, reason);
        return std::nullopt;
    };
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    ShapeSelection selection;
    if (words.value(0) == kPartKeyword)
        selection.kind = Kind::Part;
    else if (words.value(0) != kCutKeyword)
        return fail(QStringLiteral("neither a part nor a cut"));
    // The word is read as UCS-4 so that a character outside the Basic Multilingual Plane, stored
    // as a surrogate pair, still counts as one.
    const QList<uint> source = words.value(1).toUcs4();
    if (source.size() != 1) return fail(QStringLiteral("taken from one character"));
    selection.source = source.front();

    // A part is exactly four words with strictly rising shares. For example, "part 地 0 0.45" is
    // accepted, while "part 地 0.5 0.5" is refused.
    if (selection.kind == Kind::Part) {
        bool leftOk = false;
        bool rightOk = false;
        selection.left = words.value(2).toDouble(&leftOk);
        selection.right = words.value(3).toDouble(&rightOk);
        if (words.size() != 4 || !leftOk || !rightOk || selection.left >= selection.right)
            return fail(QStringLiteral("a part is a character and two rising shares of its width"));
        return selection;
    }

    // Only one contours clause is read. A second one falls through to the last branch and fails
    // there.
    bool contoursGiven = false;
    for (qsizetype i = 2; i < words.size(); ++i) {
        if (words[i] == kContoursKeyword && i + 1 < words.size() && !contoursGiven) {
            contoursGiven = true;
            // The indices are a comma list such as "0,2,3". Only negatives and non-numbers are
            // refused here; an index beyond the glyph's outlines is refused by the painter once
            // the glyph is known.
            for (const QString& index : words[++i].split(u',')) {
                bool ok = false;
                const int n = index.toInt(&ok);
                if (!ok || n < 0) return fail(QStringLiteral("no contour \"%1\"").arg(index));
                selection.contours.push_back(n);
            }
        } else if (words[i] == kClipKeyword && i + 4 < words.size()) {
            ClipBox box;
            for (qreal* side : {&box.x0, &box.y0, &box.x1, &box.y1}) {
                bool ok = false;
                *side = words[++i].toDouble(&ok);
                if (!ok) return fail(QStringLiteral("a clip box is four numbers"));
            }
            if (box.x0 >= box.x1 || box.y0 >= box.y1)
                return fail(QStringLiteral("an empty clip box"));
            selection.clips.push_back(box);
        } else if (words[i] == kPolygonKeyword) {
            std::vector<qreal> numbers;
            // Numbers are taken until a word that is not a number, or the end of the words. So
            // "poly 0 0 1 0 1 1 clip …" stops before clip, and that word is read on the next turn.
            for (bool ok = true; ok && i + 1 < words.size();) {
                const qreal n = words[i + 1].toDouble(&ok);
                if (ok) {
                    numbers.push_back(n);
                    ++i;
                }
            }
            // Five numbers, or only two points, are refused.
            if (numbers.size() < 6 || numbers.size() % 2 != 0)
                return fail(QStringLiteral("a polygon is three or more points, x and y each"));
            std::vector<QPointF> corners;
            for (size_t k = 0; k < numbers.size(); k += 2)
                corners.emplace_back(numbers[k], numbers[k + 1]);
            selection.polygons.push_back(std::move(corners));
        } else {
            // This is reached by an unknown word, a repeated contours clause, or a keyword that
            // lacks its operands.
            return fail(QStringLiteral("cannot read \"%1\"").arg(words[i]));
        }
    }
    // A cut with no clauses is accepted as well; the painter then takes the whole glyph.
    return selection;
}

}  // namespace pictures
