// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/keymap_cache.h"

#include <utility>

namespace window {

KeymapCache::KeymapCache(Source source) : source_(std::move(source)) {}

const KeymapLetters* KeymapCache::keymapFor(const KeyFacts& key) {
    if (!needsKeymap(key)) return nullptr;
    if (stale_) read();
    // A symbol the keymap does not have on that key means the keymap changed without a
    // word: read it again, but only once until the next word of a change, so that a symbol
    // no keymap explains costs no reading per key.
    if (keymap_ && mayRereadUnknown_ && !keymapHas(*keymap_, key.keysym, key.keycode)) {
        read();
        mayRereadUnknown_ = false;
    }
    return keymap_ ? &*keymap_ : nullptr;
}

void KeymapCache::keymapChanged() {
    stale_ = true;
    mayRereadUnknown_ = true;
}

void KeymapCache::read() {
    keymap_ = source_ ? source_() : std::nullopt;
    stale_ = false;
}

}  // namespace window
