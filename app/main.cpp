// Starts the drill: the application, its one window, the event loop.
#include <QApplication>
#include <cstdlib>

#include "build_stamp.h"
#include "drill_clock.h"
#include "font_faces.h"
#include "main_window.h"
#include "picture_files.h"
#include "random_source.h"

#ifdef CANGJIE_TEST_HOOKS
#include "drill_probe.h"
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("cangjie-drill"));
    // Ties the window to its desktop entry (the Wayland app id, the launcher's icon).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.cangjiedrill.CangjieDrill"));
    window::registerFontSubstitutes();
    window::preferTraditionalChineseFallback();

    const drill::SystemClock clock;
    drill::TimeSeededRandom random;
    window::MainWindow mainWindow(clock, random, drill::buildStamp(), window::pictureFolders());
#ifdef CANGJIE_TEST_HOOKS
    const DrillProbe probe(mainWindow);
#endif
    mainWindow.load();
    // A failed load has already told the user why; there is nothing to show.
    if (mainWindow.programEnded()) return EXIT_FAILURE;
    mainWindow.show();
    return QApplication::exec();
}
