// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys as the drill and the window name them: Windows virtual-key codes of the keys'
// places on a US keyboard, a letter key its upper-case ASCII code whatever the layout and
// the shift state, and the shift bits that come with a key. Every face names its keys so.
#pragma once

#include <cstdint>

namespace drill {

inline constexpr std::int16_t kKeyTab = 9;
inline constexpr std::int16_t kKeyEnter = 13;
inline constexpr std::int16_t kKeyEscape = 27;
inline constexpr std::int16_t kKeySpace = 32;
inline constexpr std::int16_t kKeyMenu = 93;  // the context-menu key
inline constexpr std::int16_t kKeyF12 = 123;

// The modifiers held with a key, as bits of the shift state.
inline constexpr std::int16_t kShiftBit = 1;
inline constexpr std::int16_t kCtrlBit = 2;
inline constexpr std::int16_t kAltBit = 4;

// Shift, Ctrl, Alt, the Windows keys and the locks: pressed alone they are no answer.
constexpr bool isModifierOrLock(std::int16_t code) {
    switch (code) {
        case 16:   // Shift
        case 17:   // Ctrl
        case 18:   // Alt
        case 20:   // Caps Lock
        case 91:   // left Windows key
        case 92:   // right Windows key
        case 144:  // Num Lock
        case 145:  // Scroll Lock
            return true;
        default:
            return code >= 160 && code <= 165;  // the left and right Shift, Ctrl and Alt
    }
}

}  // namespace drill
