// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/mark_painter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

namespace pictures {

namespace {

// Shares of the box's shorter side.
constexpr qreal kMarkExtent = 0.78;  // diameter of the circle, side of the cross
constexpr qreal kPenShare = 0.10;    // stroke width

}  // namespace

QImage paintMark(Mark mark, QSize size) {
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    const qreal side = std::min(size.width(), size.height());
    const qreal extent = kMarkExtent * side;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QRectF square(centre.x() - extent / 2, centre.y() - extent / 2, extent, extent);

    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, kPenShare * side);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (mark == Mark::Correct) {
        painter.drawEllipse(square);
    } else {
        // The cross is a little smaller than the circle so both look the same weight.
        const qreal inset = 0.08 * extent;
        const QRectF box = square.adjusted(inset, inset, -inset, -inset);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
    }
    painter.end();
    return coverage;
}

QRgb markInk(Mark mark) { return mark == Mark::Correct ? qRgb(0, 150, 60) : qRgb(215, 25, 30); }

}  // namespace pictures
