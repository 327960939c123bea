// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the X and Wayland readers share of libxkbcommon: the context a keymap the window
// system hands over is compiled in, and the letters the key translation needs of it.
#pragma once

#include <memory>

#include "window/keys/keymap_letters.h"

struct xkb_context;
struct xkb_keymap;

namespace window {

struct XkbUnref {
    void operator()(xkb_context* context) const;
    void operator()(xkb_keymap* keymap) const;
};
using XkbContext = std::unique_ptr<xkb_context, XkbUnref>;
using XkbKeymap = std::unique_ptr<xkb_keymap, XkbUnref>;

// A context for a keymap handed over whole: it reads no layout files, and no layout names
// from the environment. Empty if libxkbcommon cannot make one.
XkbContext newXkbContext();

// What the letter keys need of a compiled keymap.
KeymapLetters keymapLettersOf(xkb_keymap* keymap);

}  // namespace window
