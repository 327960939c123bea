// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/form_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "form/line_breaks.h"

namespace window {

FormLabel::FormLabel(std::optional<double> stepInEms, QWidget* parent)
    : QLabel(parent), stepInEms_(stepInEms) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

FormLabel::Layout FormLabel::laidOut(const QString& text, int width) const {
    const QFontMetricsF metrics(font());
    const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
    // The last piece measured: a text that fits whole is measured once, as its line.
    std::u16string_view measured;
    qreal measuredWidth = 0;
    const auto widthOf = [&](std::u16string_view piece) {
        if (piece.data() != measured.data() || piece.size() != measured.size()) {
            measured = piece;
            measuredWidth = metrics.horizontalAdvance(
                QString::fromUtf16(piece.data(), qsizetype(piece.size())));
        }
        return measuredWidth;
    };
    const qreal em = font().pixelSize() > 0 ? font().pixelSize() : metrics.height();
    Layout layout{text, width, {}, form::lineSteps(em, metrics.lineSpacing(), stepInEms_)};
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    for (const std::u16string_view piece : form::wrappedLines(all, width, widthOf)) {
        Line line;
        line.text = QString::fromUtf16(piece.data(), qsizetype(piece.size()));
        line.width = widthOf(piece);
        if (horizontal & Qt::AlignHCenter) line.left = (width - line.width) / 2;
        if (horizontal & Qt::AlignRight) line.left = width - line.width;
        line.drawn.setTextFormat(Qt::PlainText);
        line.drawn.setText(line.text);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

const FormLabel::Layout& FormLabel::layout() const {
    if (!layout_ || layout_->width != width() || layout_->text != text())
        layout_ = laidOut(text(), width());
    return *layout_;
}

int FormLabel::heightForWidth(int width) const {
    const Layout layout = laidOut(text(), width);
    return static_cast<int>(std::ceil(layout.steps.heightOf(layout.lines.size())));
}

QRect FormLabel::changedBetween(const Layout& before, const Layout& after) const {
    // Ink may reach past a glyph's advance on either side; half an em covers it.
    const qreal margin = QFontMetricsF(font()).height() / 2;
    const QFontMetricsF metrics(font());
    qreal left = width();
    qreal right = 0;
    for (std::size_t i = 0; i < std::max(before.lines.size(), after.lines.size()); ++i) {
        const Line* const was = i < before.lines.size() ? &before.lines[i] : nullptr;
        const Line* const is = i < after.lines.size() ? &after.lines[i] : nullptr;
        if (was != nullptr && is != nullptr && was->text == is->text && was->left == is->left)
            continue;
        qreal from = std::min(was ? was->left : is->left, is ? is->left : was->left);
        const qreal to =
            std::max(was ? was->left + was->width : 0.0, is ? is->left + is->width : 0.0);
        if (was != nullptr && is != nullptr && was->left == is->left) {
            // The same start: what the two share is drawn the same.
            qsizetype same = 0;
            while (same < was->text.size() && same < is->text.size() &&
                   was->text[same] == is->text[same]) {
                ++same;
            }
            // Character by character: close enough with the margin, and far cheaper.
            for (qsizetype c = 0; c < same; ++c) from += metrics.horizontalAdvance(is->text[c]);
        }
        left = std::min(left, from - margin);
        right = std::max(right, to + margin);
    }
    if (right <= left) return {};
    // Whole lines' height: a line's ink may reach into its neighbours' steps.
    return QRect(QPoint(static_cast<int>(std::floor(left)), 0),
                 QPoint(static_cast<int>(std::ceil(right)), height() - 1))
        .intersected(rect());
}

void FormLabel::showText(const QString& text) {
    if (text == this->text()) return;
    if (!isVisible() || !updatesEnabled()) {
        setText(text);
        return;
    }
    const Layout before = layout();
    // QLabel repaints all of itself for a new text; the part that changed is enough. Its
    // rectangle is fixed, so nothing needs laying out again either.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update(changedBetween(before, layout()));
}

void FormLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) layout_.reset();
    QLabel::changeEvent(event);
}

void FormLabel::resizeEvent(QResizeEvent* event) {
    layout_.reset();
    QLabel::resizeEvent(event);
}

void FormLabel::paintEvent(QPaintEvent* /*event*/) {
    if (text().isEmpty()) return;
    const Layout& shown = layout();
    const QFontMetricsF metrics(font());
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    qreal top = 0;
    for (const Line& line : shown.lines) {
        if (top >= height()) break;
        // A static text is placed by its top left, the line's baseline an ascent below.
        painter.drawStaticText(QPointF(line.left, top + shown.steps.baseline - metrics.ascent()),
                               line.drawn);
        top += shown.steps.step;
    }
}

}  // namespace window
