// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/stroke_weight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace pictures {

namespace {

constexpr double kFar = 1e12;

// The squared distance along one line to the nearest zero of f, for every point (the lower
// envelope of parabolas, Felzenszwalb and Huttenlocher): exact, in time linear in n.
void squaredDistances(const std::vector<double>& f, std::vector<double>& d) {
    const int n = static_cast<int>(f.size());
    std::vector<int> v(static_cast<size_t>(n));
    std::vector<double> z(static_cast<size_t>(n) + 1);
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<double>::infinity();
    z[1] = std::numeric_limits<double>::infinity();
    const auto at = [&f](int i) { return f[static_cast<size_t>(i)]; };
    for (int q = 1; q < n; ++q) {
        double s = 0;
        for (;;) {
            const int p = v[static_cast<size_t>(k)];
            s = ((at(q) + double(q) * q) - (at(p) + double(p) * p)) / (2.0 * (q - p));
            if (s > z[static_cast<size_t>(k)] || k == 0) break;
            --k;
        }
        if (s <= z[static_cast<size_t>(k)]) s = z[static_cast<size_t>(k)];
        ++k;
        v[static_cast<size_t>(k)] = q;
        z[static_cast<size_t>(k)] = s;
        z[static_cast<size_t>(k) + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[static_cast<size_t>(k) + 1] < q) ++k;
        const int p = v[static_cast<size_t>(k)];
        d[static_cast<size_t>(q)] = double(q - p) * (q - p) + at(p);
    }
}

}  // namespace

double strokeWeight(const QImage& coverage, const QRect& within, int least) {
    // One pixel of paper all round, so that ink at the area's edge ends there.
    const QRect area = within & coverage.rect();
    const int w = area.width() + 2;
    const int h = area.height() + 2;
    if (area.isEmpty()) return 0;
    const auto ink = [&](int x, int y) {
        const QPoint p = area.topLeft() + QPoint(x - 1, y - 1);
        if (!area.contains(p)) return false;
        const int value = coverage.format() == QImage::Format_Indexed8
                              ? coverage.pixelIndex(p)
                              : coverage.constScanLine(p.y())[p.x()];
        return value >= least;
    };

    // Squared distance of each ink pixel to the nearest paper pixel: columns, then rows.
    std::vector<double> squared(static_cast<size_t>(w) * h);
    const auto cell = [&squared, w](int x, int y) -> double& {
        return squared[static_cast<size_t>(y) * w + x];
    };
    std::vector<double> line(static_cast<size_t>(std::max(w, h)));
    std::vector<double> out(line.size());
    for (int x = 0; x < w; ++x) {
        line.resize(static_cast<size_t>(h));
        out.resize(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y) line[static_cast<size_t>(y)] = ink(x, y) ? kFar : 0;
        squaredDistances(line, out);
        for (int y = 0; y < h; ++y) cell(x, y) = out[static_cast<size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        line.resize(static_cast<size_t>(w));
        out.resize(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x) line[static_cast<size_t>(x)] = cell(x, y);
        squaredDistances(line, out);
        for (int x = 0; x < w; ++x) cell(x, y) = out[static_cast<size_t>(x)];
    }

    // The middle line: ink pixels no nearer the edge than any neighbour.
    std::vector<double> middle;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const double here = cell(x, y);
            if (here == 0) continue;
            bool ridge = true;
            for (int dy = -1; dy <= 1 && ridge; ++dy)
                for (int dx = -1; dx <= 1 && ridge; ++dx) ridge = cell(x + dx, y + dy) <= here;
            if (ridge) middle.push_back(std::sqrt(here));
        }
    if (middle.empty()) return 0;
    const auto mid = middle.begin() + static_cast<std::ptrdiff_t>(middle.size() / 2);
    std::nth_element(middle.begin(), mid, middle.end());
    // The distance is measured to the centre of the nearest paper pixel: half a pixel beyond
    // the edge on either side.
    return 2 * *mid - 1;
}

}  // namespace pictures
