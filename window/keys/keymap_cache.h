// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's keymap as the key box knows it: read when a key first needs it, and again
// after it changed.
#pragma once

#include <functional>
#include <optional>

#include "window/keys/key_translation.h"

namespace window {

class KeymapCache {
public:
    // Reads the keymap now in use, or gives nothing where the window system does not
    // offer it.
    using Source = std::function<std::optional<KeymapLetters>()>;

    explicit KeymapCache(Source source);

    // The keymap changed: it is read again before the next key that needs it.
    void keymapChanged();
    // The keymap to translate `key` with, read first if need be; nothing when the key does
    // not need one (see needsKeymap) or there is none.
    const KeymapLetters* keymapFor(const KeyFacts& key);

private:
    void read();

    Source source_;
    std::optional<KeymapLetters> keymap_;
    bool stale_ = true;
    bool mayRereadUnknown_ = true;
};

}  // namespace window
