// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A shape or an example taken from the outlines of one character of the face, as read
// from a "part" or "cut" drawing of shapes.tsv.
#pragma once

#include <QPointF>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace pictures {

// A box in shares of the em square, y down from its top.
struct ClipBox {
    qreal x0 = 0;
    qreal y0 = 0;
    qreal x1 = 0;
    qreal y1 = 0;
};

struct ShapeSelection {
    enum class Kind {
        Part,  // "part C x0 x1": the outlines whose centres lie between x0 and x1 of the em width
        Cut,   // "cut C [contours I,J,...] [clip x0 y0 x1 y1]... [poly x y x y x y...]...":
               // chosen outlines, cut to boxes and polygons
    };
    Kind kind = Kind::Cut;
    char32_t source = 0;  // the character the outlines are taken from
    qreal left = 0;       // part: shares of the em width
    qreal right = 0;
    std::vector<int> contours;   // cut: outline indexes in the face's order; empty for all
    std::vector<ClipBox> clips;  // cut: the outlines are cut to the union of these boxes
                                 // and polygons; none of either for uncut
    // cut: polygons in the same shares, for a cut along a slanting stroke, where boxes
    // would leave a staircase
    std::vector<std::vector<QPointF>> polygons;

    // Reads a drawing; nothing, with the reason in *why, when it is malformed.
    static std::optional<ShapeSelection> parse(const QString& text, QString* why);

    QString sourceText() const { return QString::fromUcs4(&source, 1); }
};

}  // namespace pictures
