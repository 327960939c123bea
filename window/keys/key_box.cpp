// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/key_box.h"

#include <QKeyEvent>
#include <utility>

#include "window/keys/key_translation.h"
#include "window/keys/keymap_watch.h"

namespace window {

KeyBox::KeyBox(QWidget* parent)
    : QLineEdit(parent),
      watch_(new KeymapWatch(this)),
      keymap_([watch = watch_] { return watch->read(); }) {
    // A learner whose Cangjie input method is on must still reach us with plain letter keys:
    // with input methods off for this box, key events come straight from the keyboard.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The box holds no text to cut or paste. A context menu would open over the window and
    // take the keys, the Menu key itself among them (on X it asks for the menu first).
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(watch_, &KeymapWatch::changed, this, [this] { keymap_.keymapChanged(); });
}

void KeyBox::setKeymapSource(KeymapCache::Source source) {
    keymap_ = KeymapCache(std::move(source));
}

QVariant KeyBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Some input contexts ask the focus object instead of looking at the attribute.
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

bool KeyBox::isRepeat(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) return true;
    // A held key repeats on X as a release and a press stamped with the same time. Qt
    // flags the pair only when the press is already queued as it reads the release, and
    // misses the pairs whose press comes a moment later: the time tells them all. Events
    // a program made up have no native codes, and a virtual keyboard's (wtype's on
    // Wayland) may all carry time 0: those have no time to tell by.
    return press.nativeScanCode() != 0 && press.timestamp() != 0 &&
           lastRelease_ == Release{press.nativeScanCode(), press.timestamp()};
}

bool KeyBox::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claim every key before shortcuts see it: Esc, Tab and the rest are the
            // drill's keys while the box has the focus.
            event->accept();
            return true;
        case QEvent::KeyboardLayoutChange:
            keymap_.keymapChanged();
            return QLineEdit::event(event);
        case QEvent::KeyRelease: {
            const auto* const key = static_cast<const QKeyEvent*>(event);
            lastRelease_ = {key->nativeScanCode(), key->timestamp()};
            return QLineEdit::event(event);
        }
        case QEvent::KeyPress: {
            auto* const key = static_cast<QKeyEvent*>(event);
            const KeyFacts facts{key->key(), key->modifiers(), key->nativeVirtualKey(),
                                 key->nativeScanCode(), isRepeat(*key)};
            const auto press = translateKey(facts, keymap_);
            const form::KeyOutcome outcome =
                press && judge_ ? judge_(*press) : form::KeyOutcome::Used;
            // A key passed on does what it does anywhere: Tab moves the focus. The box holds
            // no typed text, so nothing else reaches the line edit.
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (outcome == form::KeyOutcome::PassedOn) {
                if (tab) return QLineEdit::event(event);
                key->ignore();
                return false;
            }
            key->accept();
            return true;
        }
        default:
            return QLineEdit::event(event);
    }
}

}  // namespace window
