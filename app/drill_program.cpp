// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/drill_program.h"

#include <QApplication>
#include <QObject>
#include <cstdlib>

#include "app/connect_controller.h"
#include "app/window_icon.h"
#include "drill/build_stamp.h"
#include "drill/drill_clock.h"
#include "drill/drill_controller.h"
#include "drill/random_source.h"
#include "window/font_faces.h"
#include "window/main_window.h"
#include "window/picture_files.h"

namespace app {

int runDrillProgram(int argc, char** argv, const Companion& companion) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    // Ties the window to its desktop entry (the Wayland app id, the launcher's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cangjiedrill.CangjieDrill"));
    // The title bar and the task switcher under X take the icon from the window itself.
    QApplication::setWindowIcon(windowIcon());
    window::registerBuiltInFaces();
    window::registerFontSubstitutes();
    window::preferTraditionalChineseFallback();

    const drill::SystemClock clock;
    drill::TimeSeededRandom random;
    window::MainWindow mainWindow(window::pictureFolders());
    drill::DrillController controller(mainWindow, clock, random, drill::buildStamp());
    connectController(mainWindow, controller);
    const std::unique_ptr<QObject> beside =
        companion ? companion(mainWindow, controller.session()) : nullptr;
    mainWindow.load();
    // A failed load has already told the user why; there is nothing to show.
    if (mainWindow.programEnded()) return EXIT_FAILURE;
    mainWindow.show();
    return QApplication::exec();
}

}  // namespace app
