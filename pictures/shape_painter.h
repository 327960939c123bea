// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws one shape of the table as ink coverage, from the outlines of one CJK face.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <optional>

#include "pictures/shape_table.h"

namespace pictures {

// An example character and the part of it that is the shape, both in the same
// coordinates, so that the part can be drawn over the character.
struct ShapeInContext {
    QPainterPath character;
    QPainterPath part;
};

// How a row's shape is drawn large:
//  - a further shape, from its context (below): the part of its example character that is
//    the shape, so that the large form is what the example shows black;
//  - a letter, from its code points: one glyph of the face, "⿿X" (U+2FFF and one code
//    point, X turned a quarter clockwise) or "⿻AB" (U+2FFB and two code points, B drawn
//    over A and kept within A's height, as a stroke that stands on A);
//  - either, from a drawing when the row has one, read from the table into a selection: the
//    outlines of one character whose centres lie in a span of the em width (a part, such as
//    the 土 at the left of 地), or chosen outlines cut to boxes (a cut, which takes strokes
//    that the face has merged with others, such as the bars of 春 without the legs they
//    cross).
// A row's surround (after "over" in the table's drawing column) is drawn faint under the
// shape: the rest of its character, where the shape alone would be another key's form.
// A row's context, when it has one, is a selection of an example character: the picture
// then shows the shape large and the example under it, the part in full ink and the rest
// of the character faint.
// The table reader refuses a malformed drawing; what is left to fail here depends on the
// face: a glyph it lacks, an outline index beyond the glyph, a selection that takes nothing.
class ShapePainter {
public:
    // The face every shape is drawn from; nothing when the system does not have it
    // (no silent fallback to another family).
    static std::optional<QRawFont> loadFace(QString* error);

    explicit ShapePainter(QRawFont face);

    // The shape's outline in pixels of a 1000-pixel em, before it is fitted into a picture.
    std::optional<QPainterPath> outline(const ShapeRow& row, QString* error) const;

    // The example character and its part that is the shape; nothing, without an error,
    // for a row that has no context.
    std::optional<ShapeInContext> context(const ShapeRow& row, QString* error) const;

    // Ink coverage (Format_Alpha8: 0 paper, 255 ink): the shape centred and large, and,
    // for a row with a context, its example under it.
    std::optional<QImage> paint(const ShapeRow& row, QSize size, QString* error) const;

private:
    std::optional<QPainterPath> glyphPath(char32_t codepoint, QString* error) const;
    std::optional<QPainterPath> fromCodepoints(const QString& text, QString* error) const;
    std::optional<QPainterPath> fromSelection(const ShapeSelection& selection,
                                              QString* error) const;

    QRawFont face_;
};

}  // namespace pictures
