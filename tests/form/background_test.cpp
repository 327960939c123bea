// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The background as every face paints it, seen through a painter that keeps each shape's
// bounds.

#include "form/background.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace form {
namespace {

struct Bounds {
    double left, top, right, bottom;
};

struct Shape {
    std::string kind;
    Bounds bounds;  // everything the shape covers
    Colour colour;
};

class RecordingPainter : public BackgroundPainter {
public:
    std::vector<Shape> shapes;

    void fillRect(layout::Rect rect, Colour colour) override {
        shapes.push_back(
            {"rect",
             {double(rect.left), double(rect.top), double(rect.right()), double(rect.bottom())},
             colour});
    }
    void fillCircle(Point centre, double radius, Colour colour) override {
        shapes.push_back(
            {"circle",
             {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
             colour});
    }
    void fillPolygon(std::span<const Point> corners, Colour colour) override {
        shapes.push_back({"polygon", around(corners, 0), colour});
    }
    void strokeLine(std::span<const Point> points, double width, Colour colour) override {
        shapes.push_back({"line", around(points, width / 2), colour});
    }

private:
    static Bounds around(std::span<const Point> points, double margin) {
        Bounds b{1e9, 1e9, -1e9, -1e9};
        for (const Point& p : points) {
            b = {std::min(b.left, p.x - margin), std::min(b.top, p.y - margin),
                 std::max(b.right, p.x + margin), std::max(b.bottom, p.y + margin)};
        }
        return b;
    }
};

// The field first, under everything; then white figures, each shape wholly on the part of
// the background the window shows (it cuts off the background's bottom).
TEST(BackgroundTest, TheFieldFirstThenFiguresInsideTheWindow) {
    RecordingPainter painter;
    paintBackground(painter);
    ASSERT_GT(painter.shapes.size(), 1u);
    const Shape& field = painter.shapes.front();
    EXPECT_EQ(field.kind, "rect");
    EXPECT_EQ(field.colour, kField);
    EXPECT_EQ(field.bounds.left, 0);
    EXPECT_EQ(field.bounds.top, 0);
    EXPECT_EQ(field.bounds.right, kBackgroundSize.width);
    EXPECT_EQ(field.bounds.bottom, kBackgroundSize.height);
    ASSERT_LE(kClientSize.height, kBackgroundSize.height);
    ASSERT_LE(kClientSize.width, kBackgroundSize.width);

    for (std::size_t i = 1; i < painter.shapes.size(); ++i) {
        const Shape& shape = painter.shapes[i];
        SCOPED_TRACE(shape.kind + " " + std::to_string(i));
        EXPECT_EQ(shape.colour, kWhite);
        EXPECT_GE(shape.bounds.left, 0);
        EXPECT_GE(shape.bounds.top, 0);
        EXPECT_LE(shape.bounds.right, kClientSize.width);
        EXPECT_LE(shape.bounds.bottom, kClientSize.height);
    }
}

}  // namespace
}  // namespace form
