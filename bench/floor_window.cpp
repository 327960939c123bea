// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/floor_window.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// The drill window's client area, 15,075 x 10,980 twips at 15 twips a pixel.
constexpr int kWidth = 1005;
constexpr int kHeight = 732;

}  // namespace

FloorWindow::FloorWindow(QWidget* parent)
    : QWidget(parent), label_(new QLabel(QStringLiteral("floor"), this)) {
    setWindowTitle(QStringLiteral("floor-window"));
    setFixedSize(kWidth, kHeight);
    // Where the drill draws its prompt, so the end-to-end key figure grabs the same rectangle.
    label_->setGeometry(272, 24, 433, 481);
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
