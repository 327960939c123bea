// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up sequence: the application, the fonts, the one window, the event
// loop, with room for a companion object beside the window for as long as it lives.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace window {
class MainWindow;
}

namespace app {

// Made once the window exists, before it loads, and kept until the event loop has ended.
using Companion = std::function<std::unique_ptr<QObject>(const window::MainWindow&)>;

int runDrillProgram(int argc, char** argv, const Companion& companion = {});

}  // namespace app
