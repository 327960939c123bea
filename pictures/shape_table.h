// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill shapes as read from shapes.tsv: what each picture shows and the key that answers it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "pictures/shape_selection.h"

namespace pictures {

// Ideographic description operators that the table uses for shapes with no code point.
inline constexpr char32_t kFirstOperator = 0x2FF0;
inline constexpr char32_t kOverlaid = 0x2FFB;  // ⿻AB: B drawn over A, cut to A's height
inline constexpr char32_t kTurned = 0x2FFF;    // ⿿X: X turned a quarter clockwise
inline constexpr char32_t kLastOperator = 0x2FFF;

constexpr bool isDescriptionOperator(char32_t cp) {
    return cp >= kFirstOperator && cp <= kLastOperator;
}

struct ShapeRow {
    QString name;         // picture name, "a" or "a1"
    char key = 0;         // upper-case letter that answers the picture
    QString text;         // the code points to draw; an ideographic description
                          // sequence (U+2FF0..U+2FFF first) for shapes with no code point
    QString description;  // the shape in words, with example characters
    QString examples;     // characters that contain the shape; empty for the bare letters
    // how to draw it large when not from its context (a further shape) or its code points
    // (a letter)
    std::optional<ShapeSelection> drawing;
    // drawn faint under the large shape, from the drawing's "over" part: the rest of the
    // character where the shape alone would be another key's form (囗 bare is the 口 of R)
    std::optional<ShapeSelection> surround;
    std::optional<ShapeSelection> context;  // the example shown under the shape, and the part
                                            // of it that is the shape; none for the letters
};

class ShapeTable {
public:
    // Reads the tab-separated table; the columns are found by their header names, the
    // drawings are read into selections. Nothing, with the file, the line and the reason in
    // *error, when the file or any row is malformed.
    static std::optional<ShapeTable> read(const QString& path, QString* error);

    const std::vector<ShapeRow>& rows() const { return rows_; }

private:
    std::vector<ShapeRow> rows_;
};

}  // namespace pictures
