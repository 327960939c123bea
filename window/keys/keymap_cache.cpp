// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/keymap_cache.h"

#include <utility>

namespace window {

KeymapCache::KeymapCache(Source source) : source_(std::move(source)) {}

std::optional<char> KeymapCache::latinLetterFor(Keysym typed, Keycode keycode) {
    if (stale_) read();
    LatinLetter latin = answer(typed, keycode);
    // A symbol the keymap does not have on that key means the keymap changed without a
    // word: read it again, but only once until the next word of a change, so that a symbol
    // no keymap explains costs no reading per key.
    if (keymap_ && !latin.onKey && mayRereadUnknown_) {
        read();
        mayRereadUnknown_ = false;
        latin = answer(typed, keycode);
    }
    return latin.letter;
}

void KeymapCache::keymapChanged() {
    stale_ = true;
    mayRereadUnknown_ = true;
}

void KeymapCache::read() {
    keymap_ = source_ ? source_() : std::nullopt;
    stale_ = false;
}

LatinLetter KeymapCache::answer(Keysym typed, Keycode keycode) const {
    return latinLetterOn(keymap_ ? &*keymap_ : nullptr, typed, keycode);
}

}  // namespace window
