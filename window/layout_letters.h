// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's keymap as the key box knows it, read when first needed and again after it
// changed, and the Latin letter each key of it counts as.
#pragma once

#include <functional>
#include <optional>

#include "window/letter_keys.h"

namespace window {

class LayoutLetters {
public:
    // Reads the keymap now in use, or gives nothing where the window system does not
    // offer it.
    using Source = std::function<std::optional<KeymapLetters>()>;

    explicit LayoutLetters(Source source);

    // The keymap changed: it is read again before the next key that needs it.
    void keymapChanged();
    // The Latin letter that the key `keycode`, which typed `typed`, counts as (see
    // latinLetterFor), or nothing when it keeps its own code.
    std::optional<char> letterFor(Keysym typed, Keycode keycode);

private:
    void read();

    Source source_;
    std::optional<KeymapLetters> keymap_;
    bool stale_ = true;
    bool mayRereadUnknown_ = true;
};

}  // namespace window
