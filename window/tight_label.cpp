// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tight_label.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace window {
namespace {

constexpr qreal kEmAboveBaseline = 0.88;

// Lays `text` out in lines of `width`, `step` apart; returns how many there are.
int layOut(QTextLayout& layout, Qt::Alignment alignment, int width, int step) {
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Chinese characters fill the em square, from 0.88 em above their baseline to
        // 0.12 em below: each line's square starts where the last one's ends.
        line.setPosition(QPointF(0, lines * step + kEmAboveBaseline * step - line.ascent()));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

int TightLabel::lineStep() const {
    const int pixels = font().pixelSize();
    return pixels > 0 ? pixels : fontMetrics().height();
}

int TightLabel::heightForWidth(int width) const {
    QTextLayout layout(text(), font());
    return layOut(layout, alignment(), width, lineStep()) * lineStep();
}

void TightLabel::paintEvent(QPaintEvent* /*event*/) {
    QTextLayout layout(text(), font());
    layOut(layout, alignment(), width(), lineStep());
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layout.draw(&painter, QPointF(0, 0));
}

}  // namespace window
