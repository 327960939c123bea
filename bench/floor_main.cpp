// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// floor-window: the least a Qt 6 Widgets program of the drill's size can cost to start,
// to hold in memory, to sit idle and to repaint after a key.
#include <QApplication>

#include "bench/floor_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.show();
    return QApplication::exec();
}
