// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/key_box.h"

#include <QKeyEvent>
#include <utility>

#include "window/key_code_map.h"

namespace window {

KeyBox::KeyBox(KeyDownHandler onKeyDown, HoldsKeyboard holdsKeyboard, QWidget* parent)
    : QLineEdit(parent),
      onKeyDown_(std::move(onKeyDown)),
      holdsKeyboard_(std::move(holdsKeyboard)) {
    // A learner whose Cangjie input method is on must still reach us with plain letter keys:
    // with input methods off for this box, key events come straight from the keyboard.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

QVariant KeyBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Some input contexts ask the focus object instead of looking at the attribute.
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

bool KeyBox::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claim every key before shortcuts see it: Esc, Tab and the rest are the
            // drill's keys while the box has the focus.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            auto* const key = static_cast<QKeyEvent*>(event);
            // A held key and a lone modifier are not keys the learner typed.
            const auto code =
                key->isAutoRepeat() ? std::nullopt : keyCodeFor(key->key(), key->modifiers());
            if (code) onKeyDown_(*code, shiftStateFor(key->modifiers()));
            // Outside a drill Tab still moves the focus on, so that the keyboard can reach
            // Start again. Every other key stops here: the box holds no typed text.
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab && !holdsKeyboard_()) return QLineEdit::event(event);
            key->accept();
            return true;
        }
        default:
            return QLineEdit::event(event);
    }
}

}  // namespace window
