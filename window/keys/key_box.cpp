// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/key_box.h"

#include <QKeyEvent>

namespace window {

KeyBox::KeyBox(QWidget* parent) : QLineEdit(parent) {
    // A learner whose Cangjie input method is on must still reach us with plain letter keys:
    // with input methods off for this box, key events come straight from the keyboard.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The box holds no text to cut or paste. A context menu would open over the window and
    // take the keys, the Menu key itself among them (on X it asks for the menu first).
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QVariant KeyBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Some input contexts ask the focus object instead of looking at the attribute.
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

bool KeyBox::event(QEvent* event) {
    // Claim every key before shortcuts see it: Esc, Tab and the rest are the drill's keys
    // while the box has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

// A key the form let go on (a modifier, Alt with a key) goes on to the window and the system;
// the box types nothing.
void KeyBox::keyPressEvent(QKeyEvent* event) { event->ignore(); }

void KeyBox::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }

}  // namespace window
