// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <string_view>
#include <vector>

#include "form/line_breaks.h"

namespace window {

// The wrapped lines of the text at one width, together with the line steps (baseline, step,
// height) for the label's font; rebuilt on each call rather than cached.
struct FormLabel::Layout {
    std::vector<QString> lines;
    form::LineSteps steps;
};

FormLabel::FormLabel(std::optional<double> stepInEms, QWidget* parent)
    : QLabel(parent), stepInEms_(stepInEms) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

FormLabel::Layout FormLabel::laidOut(int width) const {
    const QString shown = text();
    const QFontMetricsF metrics(font());
    const std::u16string_view all(reinterpret_cast<const char16_t*>(shown.utf16()),
                                  static_cast<std::size_t>(shown.size()));
    const auto widthOf = [&metrics](std::u16string_view piece) {
        return metrics.horizontalAdvance(QString::fromUtf16(piece.data(), qsizetype(piece.size())));
    };
    // pixelSize() is -1 for a font set in points, so the metrics' height serves as the em there.
    const qreal em = font().pixelSize() > 0 ? font().pixelSize() : metrics.height();
    Layout layout{{}, form::lineSteps(em, metrics.lineSpacing(), stepInEms_)};
    for (const std::u16string_view line : form::wrappedLines(all, width, widthOf))
        layout.lines.push_back(QString::fromUtf16(line.data(), qsizetype(line.size())));
    return layout;
}

int FormLabel::heightForWidth(int width) const {
    const Layout layout = laidOut(width);
    // Rounded up so the last line fits: a height of 40.2 for the line count gives 41.
    return static_cast<int>(std::ceil(layout.steps.heightOf(layout.lines.size())));
}

void FormLabel::paintEvent(QPaintEvent* /*event*/) {
    // Empty text draws nothing, not even an empty line.
    if (text().isEmpty()) return;
    const Layout layout = laidOut(width());
    const QFontMetricsF metrics(font());
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Only the horizontal alignment counts; lines always start at the top.
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    qreal top = 0;
    for (const QString& line : layout.lines) {
        // A line starting at or below the bottom edge is dropped; one that starts above it is
        // drawn and clipped.
        if (top >= height()) break;
        const qreal lineWidth = metrics.horizontalAdvance(line);
        qreal left = 0;
        // Centred, a 150 px line in a 200 px label starts at 25.
        if (horizontal & Qt::AlignHCenter) left = (width() - lineWidth) / 2;
        if (horizontal & Qt::AlignRight) left = width() - lineWidth;
        painter.drawText(QPointF(left, top + layout.steps.baseline), line);
        top += layout.steps.step;
    }
}

}  // namespace window
