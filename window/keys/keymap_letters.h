// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A keyboard's keymap as the key translation needs it (each key's symbols by layout group
// and shift level), and the one layout question a key can raise: which Latin letter a key
// that typed something else counts as.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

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

// The letter of a keysym of an ASCII letter, in upper case, or nothing for any other.
std::optional<char> asciiLetter(Keysym keysym);

// True for each group of the keymap that types Latin letters on most of the letter keys:
// US, AZERTY, QWERTZ, Dvorak, Colemak are Latin; Russian, Greek or Hebrew are not.
std::vector<bool> latinGroups(const KeymapLetters& keymap);

// Whether the keymap has `typed` on the key `keycode`, in any group and level (or as the
// capital Caps Lock makes of one).
bool keymapHas(const KeymapLetters& keymap, Keysym typed, Keycode keycode);

// The letter at a key's place on a US keyboard, 'A' to 'Z', or nothing for a key with no
// letter there.
std::optional<char> usLetterAt(Keycode keycode);

struct LatinLetter {
    // 'A' to 'Z', or nothing where the key keeps the code of what it typed.
    std::optional<char> letter;
    // The keymap has the symbol on that key; false says the keymap may have changed.
    bool onKey = false;
};

// The Latin letter that the key `keycode`, which typed `typed` (a symbol other than a
// Latin letter), counts as under `keymap`:
// - typed in a Latin group of the keymap, it keeps the sign that group gives;
// - typed in a non-Latin group, it counts as its level-0 letter in the keymap's first Latin
//   group, or keeps its code where that group has no letter on it; in a keymap with no
//   Latin group it counts as the letter at its US place;
// - with no keymap (the window system does not offer it), a letter of another script than
//   Latin counts as the letter at its US place; any other symbol keeps its code.
LatinLetter latinLetterOn(const KeymapLetters* keymap, Keysym typed, Keycode keycode);

}  // namespace window
