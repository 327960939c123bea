// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The stroke weight measure on drawings of known weight.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include "pictures/stroke_weight.h"

namespace {

struct Drawing {
    const char* name;
    QPainterPath path;  // drawn with a pen of the weight, no fill
    qreal weight;
};

void PrintTo(const Drawing& d, std::ostream* os) { *os << d.name; }

QPainterPath lines(std::initializer_list<QLineF> segments) {
    QPainterPath path;
    for (const QLineF& segment : segments) {
        path.moveTo(segment.p1());
        path.lineTo(segment.p2());
    }
    return path;
}

QPainterPath ring() {
    QPainterPath path;
    path.addEllipse(QPointF(200, 200), 130, 130);
    return path;
}

class StrokeWeight : public ::testing::TestWithParam<Drawing> {};

// Bars, a slant, a curve and a crossing, thin and heavy: the measure is the pen's width,
// whatever the direction, and a join does not move it.
TEST_P(StrokeWeight, IsThePensWidth) {
    const Drawing& d = GetParam();
    QImage image(400, 400, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 255), d.weight, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(d.path);
    painter.end();
    EXPECT_NEAR(pictures::strokeWeight(image, image.rect(), 128), d.weight, 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, StrokeWeight,
    ::testing::Values(Drawing{"thin_bars", lines({{40, 60, 360, 60}, {40, 200, 360, 200}}), 12},
                      Drawing{"heavy_bars", lines({{40, 60, 360, 60}, {40, 200, 360, 200}}), 48},
                      Drawing{"slant", lines({{60, 340, 330, 50}}), 30},
                      Drawing{"ring", ring(), 25},
                      Drawing{"cross", lines({{40, 200, 360, 200}, {200, 40, 200, 360}}), 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrokeWeight, OfNoInkIsZero) {
    QImage image(50, 50, QImage::Format_Alpha8);
    image.fill(100);
    EXPECT_EQ(pictures::strokeWeight(image, image.rect(), 128), 0);
}

// Only the area is measured: a heavy stroke beside it does not count.
TEST(StrokeWeight, KeepsToTheArea) {
    QImage image(400, 200, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.fillRect(QRect(20, 20, 10, 160), QColor(0, 0, 0, 255));
    painter.fillRect(QRect(220, 20, 60, 160), QColor(0, 0, 0, 255));
    painter.end();
    EXPECT_NEAR(pictures::strokeWeight(image, QRect(0, 0, 200, 200), 128), 10, 1);
    EXPECT_NEAR(pictures::strokeWeight(image, QRect(200, 0, 200, 200), 128), 60, 1);
}

}  // namespace
