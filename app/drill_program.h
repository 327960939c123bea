// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program: the application, its faces, the window and the drill controller, made and
// wired in the one order they need.
#pragma once

#include <QApplication>
#include <memory>

#include "form/drill_assembly.h"
#include "window/main_window.h"

namespace app {

class DrillProgram {
public:
    DrillProgram(int& argc, char** argv);

    const window::MainWindow& window() const { return *window_; }
    const drill::DrillSession& session() const { return drill_->session(); }

    // Loads the window, shows it and runs the event loop; the program's exit status.
    int run();

private:
    QApplication application_;
    // Made once the application has its faces, which the window's fonts need.
    std::unique_ptr<window::MainWindow> window_;
    std::unique_ptr<form::DrillAssembly> drill_;
};

}  // namespace app
