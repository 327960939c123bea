// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's keymap as the key box knows it: read when a key first raises a layout
// question, and again after it changed.
#pragma once

#include <functional>
#include <optional>

#include "window/keys/keymap_letters.h"

namespace window {

class KeymapCache {
public:
    // Reads the keymap now in use, or gives nothing where the window system does not
    // offer it.
    using Source = std::function<std::optional<KeymapLetters>()>;

    explicit KeymapCache(Source source);

    // The keymap changed: it is read again before the next key that needs it.
    void keymapChanged();
    // The Latin letter the key `keycode`, which typed `typed` (a symbol other than a Latin
    // letter), counts as under the keymap now in use (see latinLetterOn); read first if
    // need be.
    std::optional<char> latinLetterFor(Keysym typed, Keycode keycode);

private:
    void read();
    LatinLetter answer(Keysym typed, Keycode keycode) const;

    Source source_;
    std::optional<KeymapLetters> keymap_;
    bool stale_ = true;
    bool mayRereadUnknown_ = true;
};

}  // namespace window
