// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keymaps compiled by libxkbcommon from the layout names a desktop gives (setxkbmap -layout
// ru,us), out of the system's layout files (xkb-data), with no window system involved.
#pragma once

#include <string>

#include "window/keys/keymap_letters.h"

namespace window::testing {

// The keymap's letters. The layouts must really be there, or every test would see an empty
// keymap: a missing one fails the test.
KeymapLetters compiledKeymap(const char* layouts, const char* variants = "");

// The keymap as the text a compositor hands over (without the NUL that ends it there).
std::string compiledKeymapText(const char* layouts);

}  // namespace window::testing
