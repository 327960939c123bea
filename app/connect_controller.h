// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The wiring of the window's events to the drill controller's handlers.
#pragma once

namespace drill {
class DrillController;
}
namespace window {
class MainWindow;
}

namespace app {

// Each event the window signals runs the controller's handler of the same name. The
// controller must outlive the window's signals: made after the window, it is gone first,
// and a window being destroyed signals nothing.
void connectController(window::MainWindow& window, drill::DrillController& controller);

}  // namespace app
