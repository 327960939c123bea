// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's background: four white figures carrying white arrow-shaped blocks on the green
// field, 1005 x 797 from the top left (the window cuts off its bottom), painted by code
// through a face's painter.
#pragma once

#include <span>

#include "form/form_controls.h"
#include "layout/geometry.h"

namespace form {

inline constexpr layout::Size kBackgroundSize{1005, 797};

struct Point {
    double x = 0;
    double y = 0;
};

// What a face's painter draws the background with, in device-independent pixels, smoothed.
class BackgroundPainter {
public:
    virtual ~BackgroundPainter() = default;
    virtual void fillRect(layout::Rect rect, Colour colour) = 0;
    virtual void fillCircle(Point centre, double radius, Colour colour) = 0;
    virtual void fillPolygon(std::span<const Point> corners, Colour colour) = 0;
    // A line through the points, round at its ends and corners.
    virtual void strokeLine(std::span<const Point> points, double width, Colour colour) = 0;
};

// Paints the whole background: the field, then the figures.
void paintBackground(BackgroundPainter& painter);

}  // namespace form
