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

// How a row is drawn:
//  - its code points, one glyph of the face;
//  - "⿿X" (U+2FFF and one code point): X turned a quarter clockwise;
//  - "⿻AB" (U+2FFB and two code points): B drawn over A, and kept within A's height,
//    as a stroke that stands on A (the vertical of 也 standing on its bend);
//  - a drawing "part C x0 x1": the outlines of character C whose centres lie between
//    x0 and x1 of the em width, such as the 土 at the left of 地. This draws
//    positional forms and stroke groups that have no code point of their own.
class ShapePainter {
public:
    // The face every shape is drawn from; nothing when the system does not have it
    // (no silent fallback to another family).
    static std::optional<QRawFont> loadFace(QString* error);

    explicit ShapePainter(QRawFont face);

    // The code points whose outlines make up the shape.
    static QString glyphText(const ShapeRow& row);

    // The shape's outline in pixels of a 1000-pixel em, before it is fitted into a picture.
    std::optional<QPainterPath> outline(const ShapeRow& row, QString* error) const;

    // Ink coverage (Format_Alpha8: 0 paper, 255 ink), the shape centred and large.
    std::optional<QImage> paint(const ShapeRow& row, QSize size, QString* error) const;

private:
    std::optional<QPainterPath> glyphPath(char32_t codepoint, QString* error) const;
    std::optional<QPainterPath> fromCodepoints(const QString& text, QString* error) const;
    std::optional<QPainterPath> fromPart(const QString& drawing, QString* error) const;

    QRawFont face_;
};

}  // namespace pictures
