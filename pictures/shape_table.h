// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill shapes as read from shapes.tsv: what each picture shows and the key that answers it.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace pictures {

struct ShapeRow {
    QString name;         // picture name, "a" or "a1"
    char key = 0;         // upper-case letter that answers the picture
    QString text;         // the code points to draw; an ideographic description
                          // sequence (U+2FF0..U+2FFF first) for shapes with no code point
    QString description;  // the shape in words, with example characters
    QString examples;     // characters that contain the shape; empty for the bare letters
    QString drawing;      // how to draw it when not simply the code points; empty for most
    QString context;      // the example shown under the shape and the part of it that is
                          // the shape; empty for the bare letters
};

class ShapeTable {
public:
    // Reads the tab-separated table; the columns are found by their header names.
    // Nothing, with a reason in *error, when the file or any row is malformed.
    static std::optional<ShapeTable> read(const QString& path, QString* error);

    const std::vector<ShapeRow>& rows() const { return rows_; }
    const ShapeRow* find(const QString& name) const;

private:
    std::vector<ShapeRow> rows_;
};

}  // namespace pictures
