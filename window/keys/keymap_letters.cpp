// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/keymap_letters.h"

#include <xkbcommon/xkbcommon.h>
#include <QChar>
#include <algorithm>
#include <array>

namespace window {
namespace {

constexpr Keycode kEvdevOffset = 8;

struct LetterPlace {
    Keycode evdev;  // the Linux input code of the key (KEY_Q is 16)
    char letter;
};

// The 26 letter keys of a US keyboard by their Linux input codes.
constexpr std::array kUsLetterPlaces{
    LetterPlace{16, 'Q'}, LetterPlace{17, 'W'}, LetterPlace{18, 'E'}, LetterPlace{19, 'R'},
    LetterPlace{20, 'T'}, LetterPlace{21, 'Y'}, LetterPlace{22, 'U'}, LetterPlace{23, 'I'},
    LetterPlace{24, 'O'}, LetterPlace{25, 'P'}, LetterPlace{30, 'A'}, LetterPlace{31, 'S'},
    LetterPlace{32, 'D'}, LetterPlace{33, 'F'}, LetterPlace{34, 'G'}, LetterPlace{35, 'H'},
    LetterPlace{36, 'J'}, LetterPlace{37, 'K'}, LetterPlace{38, 'L'}, LetterPlace{44, 'Z'},
    LetterPlace{45, 'X'}, LetterPlace{46, 'C'}, LetterPlace{47, 'V'}, LetterPlace{48, 'B'},
    LetterPlace{49, 'N'}, LetterPlace{50, 'M'},
};

// Caps Lock can type a capital that no level of the key lists.
bool onLevels(const std::vector<Keysym>& levels, Keysym typed) {
    const Keysym lower = xkb_keysym_to_lower(typed);
    return std::any_of(levels.begin(), levels.end(),
                       [&](Keysym k) { return k == typed || xkb_keysym_to_lower(k) == lower; });
}

// A key's keysyms in `group`; keys with fewer groups wrap round, like the keyboard.
const std::vector<Keysym>* levelsIn(const std::vector<std::vector<Keysym>>& groups, int group) {
    if (groups.empty()) return nullptr;
    return &groups[static_cast<std::size_t>(group) % groups.size()];
}

// Whether `typed` lies on the key `keycode` in a Latin group, in another group, or both,
// given the keymap's latinGroups().
struct GroupsTyping {
    bool latin = false;
    bool other = false;
};

GroupsTyping groupsTyping(const KeymapLetters& keymap, const std::vector<bool>& latin, Keysym typed,
                          Keycode keycode) {
    GroupsTyping typing;
    const auto key = keymap.keys.find(keycode);
    if (key == keymap.keys.end()) return typing;
    for (int group = 0; group < keymap.groupCount; ++group) {
        const auto* const levels = levelsIn(key->second, group);
        if (levels == nullptr || !onLevels(*levels, typed)) continue;
        (latin.at(static_cast<std::size_t>(group)) ? typing.latin : typing.other) = true;
    }
    return typing;
}

// The key's symbol at level 0 of `group`, or no symbol (0).
Keysym baseKeysym(const KeymapLetters& keymap, Keycode keycode, int group) {
    const auto key = keymap.keys.find(keycode);
    if (key == keymap.keys.end()) return XKB_KEY_NoSymbol;
    const auto* const levels = levelsIn(key->second, group);
    if (levels == nullptr || levels->empty()) return XKB_KEY_NoSymbol;
    return levels->front();
}

bool isLetterOfAnotherScript(Keysym keysym) {
    const char32_t ucs = xkb_keysym_to_utf32(keysym);
    return ucs != 0 && QChar::isLetter(ucs) && QChar::script(ucs) != QChar::Script_Latin;
}

}  // namespace

std::optional<char> asciiLetter(Keysym keysym) {
    // Keysyms of the ASCII letters are their ASCII codes.
    if (keysym >= 'A' && keysym <= 'Z') return static_cast<char>(keysym);
    if (keysym >= 'a' && keysym <= 'z') return static_cast<char>(keysym - ('a' - 'A'));
    return std::nullopt;
}

std::vector<bool> latinGroups(const KeymapLetters& keymap) {
    std::vector<bool> latin(static_cast<std::size_t>(std::max(keymap.groupCount, 0)), false);
    for (int group = 0; group < keymap.groupCount; ++group) {
        int letters = 0;
        for (const LetterPlace& place : kUsLetterPlaces) {
            const auto key = keymap.keys.find(place.evdev + kEvdevOffset);
            if (key == keymap.keys.end()) continue;
            const auto* const levels = levelsIn(key->second, group);
            if (levels != nullptr && !levels->empty() && asciiLetter(levels->front())) ++letters;
        }
        latin[static_cast<std::size_t>(group)] =
            2 * letters > static_cast<int>(kUsLetterPlaces.size());
    }
    return latin;
}

bool keymapHas(const KeymapLetters& keymap, Keysym typed, Keycode keycode) {
    const auto key = keymap.keys.find(keycode);
    return key != keymap.keys.end() && std::any_of(key->second.begin(), key->second.end(),
                                                   [typed](const std::vector<Keysym>& levels) {
                                                       return onLevels(levels, typed);
                                                   });
}

std::optional<char> usLetterAt(Keycode keycode) {
    for (const LetterPlace& place : kUsLetterPlaces) {
        if (place.evdev + kEvdevOffset == keycode) return place.letter;
    }
    return std::nullopt;
}

LatinLetter latinLetterOn(const KeymapLetters* keymap, Keysym typed, Keycode keycode) {
    if (keymap == nullptr || !keymap->keys.contains(keycode)) {
        return {isLetterOfAnotherScript(typed) ? usLetterAt(keycode) : std::nullopt, false};
    }
    const bool onKey = keymapHas(*keymap, typed, keycode);
    const std::vector<bool> latin = latinGroups(*keymap);
    const GroupsTyping typing = groupsTyping(*keymap, latin, typed, keycode);
    // Typed in a Latin group (digits and signs often are in every group), or in none the
    // keymap knows of: the code of what was typed stands.
    if (typing.latin || !typing.other) return {std::nullopt, onKey};

    const auto firstLatin = std::find(latin.begin(), latin.end(), true);
    if (firstLatin == latin.end()) return {usLetterAt(keycode), onKey};
    const int group = static_cast<int>(firstLatin - latin.begin());
    return {asciiLetter(baseKeysym(*keymap, keycode, group)), onKey};
}

}  // namespace window
