// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/connect_controller.h"

#include <cstdint>

#include "drill/drill_controller.h"
#include "window/main_window.h"

namespace app {

void connectController(window::MainWindow& window, drill::DrillController& controller) {
    using window::MainWindow;
    QObject::connect(&window, &MainWindow::windowLoad, [&controller] { controller.WindowLoad(); });
    QObject::connect(&window, &MainWindow::startClick, [&controller] { controller.StartClick(); });
    QObject::connect(&window, &MainWindow::exitClick, [&controller] { controller.ExitClick(); });
    QObject::connect(&window, &MainWindow::keyBoxKeyDown,
                     [&controller](std::int16_t keyCode, std::int16_t shift) {
                         controller.KeyBoxKeyDown(keyCode, shift);
                     });
    QObject::connect(&window, &MainWindow::clockTick, [&controller] { controller.ClockTick(); });
    QObject::connect(&window, &MainWindow::markTimerTick,
                     [&controller] { controller.MarkTimerTick(); });
}

}  // namespace app
