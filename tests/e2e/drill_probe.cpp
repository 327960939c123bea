#include "drill_probe.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>

#include "main_window.h"

namespace {

void report(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

DrillProbe::DrillProbe(const window::MainWindow& window) : window_(window) {
    // Polled rather than hooked in, so that the window code is the same as in the program.
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
    poll_.start();
}

DrillProbe::~DrillProbe() {
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("Label%1").arg(i);
        if (const auto* label = window_.findChild<const QLabel*>(name)) {
            report(QStringLiteral("%1=%2").arg(name, label->text()));
        }
    }
    report(QStringLiteral("ended %1").arg(window_.programEnded() ? "yes" : "no"));
}

void DrillProbe::look() {
    const int expected = window_.session().expectedKey;
    if (expected != expectedKey_) {
        expectedKey_ = expected;
        report(QStringLiteral("expected %1").arg(expected));
    }
    const QWidget* const focused = QApplication::focusWidget();
    const QString focus = focused != nullptr ? focused->objectName() : QStringLiteral("-");
    if (focus != focus_) {
        focus_ = focus;
        report(QStringLiteral("focus %1").arg(focus.isEmpty() ? QStringLiteral("?") : focus));
    }
    const QWidget* const box = QApplication::activeModalWidget();
    const QString modal = box != nullptr ? box->windowTitle() : QString();
    if (modal != modal_) {
        modal_ = modal;
        report(modal.isEmpty() ? QStringLiteral("modal closed") : QStringLiteral("modal ") + modal);
    }
}
