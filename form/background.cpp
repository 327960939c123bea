// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/background.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace form {
namespace {

struct Figure {
    Point feet;       // where the figure stands
    double scale;     // 1 is 170 px from feet to the top of the block
    bool arrowRight;  // which way the block it carries points
};

// Drawn around the controls: the hints on the left, the prompt in the middle, the marks and
// counters on the right.
constexpr Figure kFigures[] = {
    {{150, 455}, 1.05, true},
    {{500, 594}, 0.5, true},
    {{680, 594}, 0.5, false},
    {{880, 478}, 0.7, false},
};

// A figure's own coordinates, feet at the origin, turned into the window's.
class Placed {
public:
    explicit Placed(const Figure& figure)
        : figure_(figure), flip_(figure.arrowRight ? 1.0 : -1.0) {}

    Point operator()(double x, double y) const {
        return {figure_.feet.x + flip_ * x * figure_.scale, figure_.feet.y + y * figure_.scale};
    }
    double length(double l) const { return l * figure_.scale; }

    template <std::size_t N>
    std::array<Point, N> points(const std::array<Point, N>& own) const {
        std::array<Point, N> out{};
        for (std::size_t i = 0; i < N; ++i) out[i] = (*this)(own[i].x, own[i].y);
        return out;
    }

    // A rectangle with rounded corners, as a polygon of eight points a corner.
    std::vector<Point> roundedRect(double left, double top, double width, double height,
                                   double radius) const {
        constexpr int kSteps = 8;
        const std::array<Point, 4> centres{Point{left + width - radius, top + radius},
                                           Point{left + width - radius, top + height - radius},
                                           Point{left + radius, top + height - radius},
                                           Point{left + radius, top + radius}};
        std::vector<Point> out;
        for (std::size_t corner = 0; corner < centres.size(); ++corner) {
            const double start = (static_cast<double>(corner) - 1) * std::numbers::pi / 2;
            for (int step = 0; step <= kSteps; ++step) {
                const double angle = start + step * (std::numbers::pi / 2) / kSteps;
                out.push_back((*this)(centres[corner].x + radius * std::cos(angle),
                                      centres[corner].y + radius * std::sin(angle)));
            }
        }
        return out;
    }

private:
    Figure figure_;
    double flip_;
};

void paintFigure(BackgroundPainter& painter, const Figure& figure) {
    const Placed at(figure);
    painter.fillCircle(at(0, -108), at.length(13), kWhite);            // head
    painter.fillPolygon(at.roundedRect(-13, -93, 26, 48, 9), kWhite);  // body
    const double limb = at.length(10);
    painter.strokeLine(at.points(std::array{Point{-6, -50}, Point{-18, -3}}), limb, kWhite);
    painter.strokeLine(at.points(std::array{Point{6, -50}, Point{20, -5}}), limb, kWhite);
    // The arms, up.
    painter.strokeLine(at.points(std::array{Point{-11, -86}, Point{-26, -110}, Point{-24, -130}}),
                       limb, kWhite);
    painter.strokeLine(at.points(std::array{Point{11, -86}, Point{26, -110}, Point{24, -130}}),
                       limb, kWhite);
    // The block held overhead: a bar with an arrow head.
    painter.fillPolygon(
        at.points(std::array{Point{-52, -166}, Point{22, -166}, Point{22, -176}, Point{56, -151},
                             Point{22, -126}, Point{22, -136}, Point{-52, -136}}),
        kWhite);
}

}  // namespace

void paintBackground(BackgroundPainter& painter) {
    painter.fillRect({0, 0, kBackgroundSize.width, kBackgroundSize.height}, kField);
    for (const Figure& figure : kFigures) paintFigure(painter, figure);
}

}  // namespace form
