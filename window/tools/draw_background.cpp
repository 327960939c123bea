// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the main window's background picture: four white figures carrying white
// arrow-shaped blocks on a green field. Run at build time; writes a JPEG.
#include <QCoreApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <cstdio>

namespace {

constexpr int kWidth = 1005;
constexpr int kHeight = 797;
constexpr int kJpegQuality = 88;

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

void drawFigure(QPainter& painter, const Figure& figure) {
    painter.save();
    painter.translate(figure.feet);
    painter.scale(figure.arrowRight ? figure.scale : -figure.scale, figure.scale);

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(0, -108), 13, 13);            // head
    painter.drawRoundedRect(QRectF(-13, -93, 26, 48), 9, 9);  // body

    QPen limb(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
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

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);  // for the image format plugins
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient field(0, 0, 0, kHeight);
    field.setColorAt(0, QColor(0x4c, 0xa0, 0x48));
    field.setColorAt(1, QColor(0x2d, 0x74, 0x2e));
    painter.fillRect(image.rect(), field);
    for (const Figure& figure : kFigures) drawFigure(painter, figure);
    painter.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPEG", kJpegQuality)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
