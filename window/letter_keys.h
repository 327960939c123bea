// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which Latin letter a key of a non-Latin keyboard layout stands for: the decision alone,
// from a keymap already read, with no window system involved.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct xkb_keymap;

namespace window {

using Keysym = std::uint32_t;
// The keys' numbers in the keymap: the Linux input code plus 8, as X and Wayland give them.
using Keycode = std::uint32_t;

// A keymap as the letter keys need it: for each key, its keysyms in each layout group
// (group 0 first), each group's list by shift level (level 0 first; 0 where a level has no
// symbol). A key with fewer groups than the keymap repeats them, as the keyboard does.
struct KeymapLetters {
    std::map<Keycode, std::vector<std::vector<Keysym>>> keys;
    int groupCount = 0;
};

// What the letter keys need of a keymap compiled by libxkbcommon.
KeymapLetters keymapLettersOf(xkb_keymap* keymap);

// True for each group of the keymap that types Latin letters on most of the letter keys:
// US, AZERTY, QWERTZ, Dvorak, Colemak are Latin; Russian, Greek or Hebrew are not.
std::vector<bool> latinGroups(const KeymapLetters& keymap);

// Whether the keymap has `typed` on the key `keycode`, in any group and level (or as the
// capital Caps Lock makes of one).
bool keymapHas(const KeymapLetters& keymap, Keysym typed, Keycode keycode);

// The letter at a key's place on a US keyboard, 'A' to 'Z', or nothing for a key with no
// letter there.
std::optional<char> usLetterAt(Keycode keycode);

// The Latin letter ('A' to 'Z') that the key `keycode`, which typed `typed`, counts as, or
// nothing when it keeps the code its symbol gives:
// - a key typed in a Latin group keeps the letter (or sign) that group gives;
// - a key typed in a non-Latin group counts as its level-0 letter in the keymap's first
//   Latin group, or keeps its code where that group has no letter on it;
// - in a keymap with no Latin group, a key counts as the letter at its US place.
// With no keymap (the window system does not offer it), a key that typed a letter of
// another script than Latin counts as the letter at its US place; any other keeps its code.
std::optional<char> latinLetterFor(Keysym typed, Keycode keycode, const KeymapLetters* keymap);

}  // namespace window
