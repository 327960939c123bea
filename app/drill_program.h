// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up sequence: the application, the fonts, the one window, the event
// loop, with room for a companion object beside the window for as long as it lives.
#pragma once

#include <functional>
#include <memory>

class QObject;

namespace drill {
struct DrillSession;
}
namespace window {
class MainWindow;
}

namespace app {

// Made once the window and its controller exist, before the window loads, and kept until the
// event loop has ended. It sees the window and the drill's session.
using Companion =
    std::function<std::unique_ptr<QObject>(const window::MainWindow&, const drill::DrillSession&)>;

int runDrillProgram(int argc, char** argv, const Companion& companion = {});

}  // namespace app
