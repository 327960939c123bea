// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/floor_window.h"

#include <QKeyEvent>
#include <QLabel>

#include "window/form1_layout.h"

FloorWindow::FloorWindow(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("floor"), this)) {
    setWindowTitle(QStringLiteral("floor-window"));
    setFixedSize(window::layout::kClientSize);
    // Where the drill draws its prompt, so the end-to-end key figure grabs the same rectangle.
    label_->setGeometry(window::layout::kImage3);
    label_->setAlignment(Qt::AlignCenter);
    QFont font = label_->font();
    font.setPixelSize(96);
    label_->setFont(font);
}

void FloorWindow::keyPressEvent(QKeyEvent* event) {
    // A counter, not the key: the same key twice must still change the pixels.
    label_->setText(QString::number(++keys_));
    event->accept();
}
