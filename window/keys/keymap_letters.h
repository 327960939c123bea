// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A keyboard's keymap as the key translation needs it: each key's symbols by layout group
// and shift level, which groups are Latin, and where the letter keys of a US keyboard lie.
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

// Whether `typed` lies on the key `keycode` in a Latin group, in another group, or both,
// given the keymap's latinGroups().
struct GroupsTyping {
    bool latin = false;
    bool other = false;
};
GroupsTyping groupsTyping(const KeymapLetters& keymap, const std::vector<bool>& latin, Keysym typed,
                          Keycode keycode);

// The key's symbol at level 0 of `group`, or no symbol (0).
Keysym baseKeysym(const KeymapLetters& keymap, Keycode keycode, int group);

// The letter at a key's place on a US keyboard, 'A' to 'Z', or nothing for a key with no
// letter there.
std::optional<char> usLetterAt(Keycode keycode);

}  // namespace window
