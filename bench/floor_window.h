// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor every window figure is measured against: a bare window of the drill's size
// with one label, which shows the last key typed so that a key can change its pixels.
#pragma once

#include <QWidget>

class QLabel;

class FloorWindow final : public QWidget {
public:
    explicit FloorWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* label_ = nullptr;  // owned through Qt parenthood
    int keys_ = 0;
};
