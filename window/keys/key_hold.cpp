// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/key_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace window {

KeyHold::KeyHold(QWidget* window) : QObject(window), window_(window) {}

void KeyHold::hold() {
    if (holding_) return;
    holding_ = true;
    // On the application, so that the key is seen before any control of the window (and
    // before the shortcut map, which asks with ShortcutOverride) can act on it.
    QCoreApplication::instance()->installEventFilter(this);
}

void KeyHold::release() {
    if (!holding_) return;
    holding_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyHold::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
        return false;
    }
    const auto* const widget = qobject_cast<const QWidget*>(watched);
    if (widget == nullptr || widget->window() != window_) return false;
    // Accepted, a ShortcutOverride keeps any shortcut from firing on the key.
    event->accept();
    return true;
}

}  // namespace window
