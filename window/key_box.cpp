// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/key_box.h"

#include <QKeyEvent>
#include <utility>

#include "window/key_code_map.h"
#include "window/wayland_keymap.h"
#include "window/x11_keymap.h"

namespace window {

KeyBox::KeyBox(KeyDownHandler onKeyDown, HoldsKeyboard holdsKeyboard, QWidget* parent)
    : QLineEdit(parent),
      onKeyDown_(std::move(onKeyDown)),
      holdsKeyboard_(std::move(holdsKeyboard)),
      letters_(readX11Keymap),
      keymapWatch_(std::make_unique<X11KeymapWatch>([this] { letters_.keymapChanged(); })) {
    // A learner whose Cangjie input method is on must still reach us with plain letter keys:
    // with input methods off for this box, key events come straight from the keyboard.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Off X the watch above does nothing, and on Wayland the keymap comes from the compositor.
    if (onWayland()) {
        waylandKeymap_ = std::make_unique<WaylandKeymap>([this] { letters_.keymapChanged(); });
        letters_ = LayoutLetters([keymap = waylandKeymap_.get()] { return keymap->read(); });
    }
}

KeyBox::~KeyBox() = default;

void KeyBox::setKeymapSource(LayoutLetters::Source source) {
    letters_ = LayoutLetters(std::move(source));
}

std::optional<std::int16_t> KeyBox::keyCodeOf(const QKeyEvent& key) {
    // A held key and a lone modifier are not keys the learner typed.
    if (key.isAutoRepeat()) return std::nullopt;
    const auto code = keyCodeFor(key.key(), key.modifiers());
    // A letter key counts as its Latin letter whatever the layout, as the prompts ask for
    // the letter keys: a Russian layout's й is the Q key. X and Wayland report the key's
    // keymap number as the native scan code and its symbol as the native virtual key; an
    // event without them (made up by a program) keeps the code of its Qt key.
    if (!code || key.nativeScanCode() == 0) return code;
    if (const auto letter = letters_.letterFor(key.nativeVirtualKey(), key.nativeScanCode())) {
        return static_cast<std::int16_t>(*letter);
    }
    return code;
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
        case QEvent::KeyboardLayoutChange:
            letters_.keymapChanged();
            return QLineEdit::event(event);
        case QEvent::KeyPress: {
            auto* const key = static_cast<QKeyEvent*>(event);
            if (const auto code = keyCodeOf(*key)) {
                onKeyDown_(*code, shiftStateFor(key->modifiers()));
            }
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
