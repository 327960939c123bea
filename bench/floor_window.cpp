// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/floor_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <cstdio>

#include "layout/form1_layout.h"
#include "layout/form1_names.h"
#include "window/qt_layout.h"

FloorWindow::FloorWindow(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("floor"), this)) {
    setWindowTitle(QStringLiteral("floor-window"));
    setFixedSize(window::toQSize(layout::kClientSize));
    // Where the drill draws its prompt, and under the prompt box's name: the end-to-end key
    // figure grabs the same rectangle.
    label_->setObjectName(QLatin1StringView(layout::names::kImage3));
    label_->setGeometry(window::toQRect(layout::kImage3));
    label_->setAlignment(Qt::AlignCenter);
    QFont font = label_->font();
    font.setPixelSize(96);
    label_->setFont(font);
}

void FloorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Like the drill's probe: where the label is, in window device pixels, for xbench.
    const qreal ratio = devicePixelRatioF();
    const QRect rect = label_->geometry();
    std::printf("rect %s %d %d %d %d\n", qPrintable(label_->objectName()), qRound(rect.x() * ratio),
                qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                qRound(rect.height() * ratio));
    std::fflush(stdout);
}

void FloorWindow::keyPressEvent(QKeyEvent* event) {
    // A counter, not the key: the same key twice must still change the pixels.
    label_->setText(QString::number(++keys_));
    event->accept();
}
