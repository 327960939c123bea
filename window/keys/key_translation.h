// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one translation of a key going down in the key box into what the drill is told: the
// Windows virtual-key code of a US keyboard, a letter key counting as its Latin letter
// whatever the layout, and the shift state.
#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <optional>

#include "form/key_press.h"
#include "window/keys/keymap_cache.h"

namespace window {

// What a key event says of the key, as Qt hands it over.
struct KeyFacts {
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    // X and Wayland report the key's symbol as the native virtual key and its keymap
    // number as the native scan code; an event made up by a program has neither (0).
    Keysym keysym = 0;
    Keycode keycode = 0;
    // A held key repeating rather than a key going down.
    bool autoRepeat = false;
};

// Reported for keys with no Windows code of their own (media keys, and letters of other
// scripts on keys with no Latin letter found for them): never a letter, Esc or F12, so in
// a drill they count as wrong.
inline constexpr std::int16_t kUnlistedKeyCode = 255;

// The key the form is told of, or nothing for text from an input method (no key went down).
// - Letters are 65-90 whatever Shift or Caps Lock; every other key has a code of its own,
//   modifiers and locks included, and keys no table knows share kUnlistedKeyCode.
// - A held key repeating is told as a repeat; the form decides what it is worth.
// - A key with native codes that typed a symbol other than a Latin letter raises the
//   layout question, and only such a key: the keymap says which Latin letter it counts as
//   (see latinLetterOn), or that it keeps its code.
std::optional<form::KeyPress> translateKey(const KeyFacts& key, KeymapCache& keymap);

}  // namespace window
