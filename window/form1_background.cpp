// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form1_background.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace window {
namespace {

// A plain field: the JPEG copy of the background written at build time keeps this colour
// exactly, so the window can be checked against it wherever no figure lies.
constexpr QColor kField(0x3b, 0x8a, 0x3b);

struct Figure {
    QPointF feet;     // where the figure stands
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

void paintFigure(QPainter& painter, const Figure& figure) {
    painter.save();
    painter.translate(figure.feet);
    painter.scale(figure.arrowRight ? figure.scale : -figure.scale, figure.scale);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, -108), 13, 13);            // head
    painter.drawRoundedRect(QRectF(-13, -93, 26, 48), 9, 9);  // body

    const QPen limb(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(limb);
    painter.drawLine(QPointF(-6, -50), QPointF(-18, -3));  // legs, one striding
    painter.drawLine(QPointF(6, -50), QPointF(20, -5));
    painter.drawPolyline(QPolygonF{{-11, -86}, {-26, -110}, {-24, -130}});  // arms up
    painter.drawPolyline(QPolygonF{{11, -86}, {26, -110}, {24, -130}});

    // The block held overhead: a bar with an arrow head.
    painter.setPen(Qt::NoPen);
    QPainterPath arrow;
    arrow.moveTo(-52, -166);
    arrow.lineTo(22, -166);
    arrow.lineTo(22, -176);
    arrow.lineTo(56, -151);
    arrow.lineTo(22, -126);
    arrow.lineTo(22, -136);
    arrow.lineTo(-52, -136);
    arrow.closeSubpath();
    painter.drawPath(arrow);
    painter.restore();
}

}  // namespace

void paintBackground(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(0, 0), kBackgroundSize), kField);
    for (const Figure& figure : kFigures) paintFigure(painter, figure);
    painter.restore();
}

}  // namespace window
