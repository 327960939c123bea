// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/drill_program.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/window_icon.h"
#include "form/picture_files.h"
#include "window/font_faces.h"

namespace app {
namespace {

// Everything the window's first fonts need, before the window exists.
void prepareApplication() {
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    // Ties the window to its desktop entry (the Wayland app id, the launcher's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cangjiedrill.CangjieDrill"));
    // The title bar and the task switcher under X take the icon from the window itself.
    QApplication::setWindowIcon(windowIcon());
    window::registerBuiltInFaces();
    window::registerFontSubstitutes();
    window::preferTraditionalChineseFallback();
}

// Qt 6.4's Wayland client can deadlock as it closes its connection at the end (its event
// thread waits in a read the connection never completes while the main thread waits for
// that thread): the window is gone, the process never ends, and a learner's next start
// leaves one more behind. What the program has to do is done when its window closes, so
// past a grace it ends with its status, whatever the toolkit's teardown is doing.
constexpr std::chrono::seconds kTeardownGrace{5};

int endingWithin(std::chrono::seconds grace, int status) {
    std::thread([grace, status] {
        std::this_thread::sleep_for(grace);
        std::fputs("cangjie-drill: the window system did not let the program end; ending it\n",
                   stderr);
        std::_Exit(status);
    }).detach();
    return status;
}

std::filesystem::path programFolder() {
    const QString folder = QCoreApplication::applicationDirPath();
    return std::filesystem::path(folder.toStdU16String());
}

}  // namespace

DrillProgram::DrillProgram(int& argc, char** argv) : application_(argc, argv) {
    prepareApplication();
    window_ = std::make_unique<window::MainWindow>(form::pictureFoldersBeside(programFolder()));
    drill_ = std::make_unique<form::DrillAssembly>(window_->form());
}

int DrillProgram::run() {
    window_->load();
    // A failed load has already told the user why; there is nothing to show.
    if (window_->programEnded()) return endingWithin(kTeardownGrace, EXIT_FAILURE);
    window_->show();
    return endingWithin(kTeardownGrace, QApplication::exec());
}

}  // namespace app
