// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/layout_letters.h"

#include <utility>

namespace window {

LayoutLetters::LayoutLetters(Source source) : source_(std::move(source)) {}

std::optional<char> LayoutLetters::letterFor(Keysym typed, Keycode keycode) {
    // Latin letters keep their own code: most keys never need the keymap.
    if ((typed >= 'a' && typed <= 'z') || (typed >= 'A' && typed <= 'Z')) return std::nullopt;
    if (stale_) read();
    // A symbol the keymap does not have on that key means the keymap changed without a
    // word: read it again, but only once until the next word of a change, so that a symbol
    // no keymap explains costs no reading per key.
    if (keymap_ && mayRereadUnknown_ && !keymapHas(*keymap_, typed, keycode)) {
        read();
        mayRereadUnknown_ = false;
    }
    return latinLetterFor(typed, keycode, keymap_ ? &*keymap_ : nullptr);
}

void LayoutLetters::keymapChanged() {
    stale_ = true;
    mayRereadUnknown_ = true;
}

void LayoutLetters::read() {
    keymap_ = source_ ? source_() : std::nullopt;
    stale_ = false;
}

}  // namespace window
