// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/push_button.h"

#include <QKeyEvent>

namespace window {

PushButton::PushButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Not a default button: Enter typed elsewhere (in the key box) stays where it was typed.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || event->modifiers() & ~Qt::KeypadModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Only a fresh press: Enter held down on Start must not go on to click the button that
    // takes the focus once Start is disabled (Exit).
    if (!event->isAutoRepeat()) click();
    event->accept();
}

}  // namespace window
