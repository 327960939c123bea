// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The project's shape table, read once for all the tests that check it or what it draws.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <optional>

#include "pictures/shape_table.h"

namespace pictures_test {

inline const pictures::ShapeTable& projectShapeTable() {
    static const pictures::ShapeTable loaded = [] {
        QString error;
        std::optional<pictures::ShapeTable> read =
            pictures::ShapeTable::read(QStringLiteral(CANGJIE_SHAPE_TABLE), &error);
        if (!read) ADD_FAILURE() << error.toStdString();
        return read.value_or(pictures::ShapeTable{});
    }();
    return loaded;
}

// The project's row of that name; nothing when the table has none.
inline const pictures::ShapeRow* shapeNamed(const QString& name) {
    for (const pictures::ShapeRow& row : projectShapeTable().rows())
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace pictures_test
