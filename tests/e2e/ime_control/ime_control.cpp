// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ime-control: a plain Qt line edit, the control for the input-method and keyboard-layout
// tests. A script types into it and reads on stdout what arrived, to learn that an input
// method or a layout is really on before it judges the drill program under it:
//   "ready"            the line edit is shown and has the focus
//   "preedit TEXT"     text the input method is composing, not yet committed
//   "commit TEXT"      text the input method committed
//   "text TEXT"        the line edit's text after any change
// `ime-control --plugins` prints the folder Qt loads its plug-ins from, and exits.
#include <QApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

namespace {

void report(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Sees the input method's events before the line edit does.
class InputMethodEventLog final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            const auto* const im = static_cast<const QInputMethodEvent*>(event);
            if (!im->preeditString().isEmpty()) report("preedit " + im->preeditString());
            if (!im->commitString().isEmpty()) report("commit " + im->commitString());
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && QStringLiteral("--plugins") == QString::fromLocal8Bit(argv[1])) {
        report(QLibraryInfo::path(QLibraryInfo::PluginsPath));
        return 0;
    }
    QApplication app(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("IME control"));
    edit.resize(400, 40);
    InputMethodEventLog log;
    edit.installEventFilter(&log);
    QObject::connect(&edit, &QLineEdit::textChanged, &edit,
                     [](const QString& text) { report("text " + text); });
    edit.show();
    edit.activateWindow();
    edit.setFocus(Qt::OtherFocusReason);
    // "ready" once the window holds the keyboard, so that no key is typed into nothing.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &edit, [&] {
        if (!edit.hasFocus() || !edit.isActiveWindow()) return;
        poll.stop();
        report(QStringLiteral("ready"));
    });
    poll.start(10);
    return QApplication::exec();
}
