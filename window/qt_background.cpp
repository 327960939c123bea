// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/qt_background.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "form/background.h"

namespace window {
namespace {

QColor toQColor(form::Colour colour) { return {colour.red, colour.green, colour.blue}; }

QPolygonF toPolygon(std::span<const form::Point> points) {
    QPolygonF polygon;
    for (const form::Point& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

// Adapts form::BackgroundPainter calls onto a borrowed QPainter, which must outlive it. Each call
// sets its own pen and brush because the painter keeps them from the previous call.
class QtPainter final : public form::BackgroundPainter {
public:
    explicit QtPainter(QPainter& painter) : painter_(painter) {
        // Antialiasing is set once here and then holds for every shape drawn through the adapter.
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    void fillRect(layout::Rect rect, form::Colour colour) override {
        painter_.fillRect(QRect(rect.left, rect.top, rect.width, rect.height), toQColor(colour));
    }
    void fillCircle(form::Point centre, double radius, form::Colour colour) override {
        // With no pen, the fill gets no outline around its edge.
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(toQColor(colour));
        painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
    }
    void fillPolygon(std::span<const form::Point> corners, form::Colour colour) override {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(toQColor(colour));
        painter_.drawPolygon(toPolygon(corners));
    }
    void strokeLine(std::span<const form::Point> points, double width,
                    form::Colour colour) override {
        painter_.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Without clearing the brush, a fill colour left by an earlier fill would close and fill
        // the polyline.
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(toPolygon(points));
    }

private:
    QPainter& painter_;
};

}  // namespace

QPixmap drawnBackground(qreal devicePixelRatio) {
    const QSize size(form::kBackgroundSize.width, form::kBackgroundSize.height);
    // The pixmap is sized in device pixels, so a 100×50 size at ratio 1.5 gives 150×75. Setting
    // the ratio then lets painting use logical coordinates.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    QtPainter adapter(painter);
    form::paintBackground(adapter);
    return pixmap;
}

}  // namespace window
