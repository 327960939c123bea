// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A key going down in the key box, as a face names it for the form.
#pragma once

#include <cstdint>

namespace form {

struct KeyPress {
    // The Windows virtual-key code of the key on a US keyboard: a letter key is its Latin
    // letter, 65-90, whatever the layout and the shift state.
    std::int16_t code = 0;
    // Shift 1, Ctrl 2, Alt 4.
    std::int16_t shift = 0;
    // The key is held and the keyboard repeats it.
    bool repeat = false;
};

// What becomes of a key after the form has seen it.
enum class KeyOutcome : std::uint8_t {
    Used,      // the form took it: the platform does nothing more with it
    PassedOn,  // the platform handles it as it would (Tab moves the focus, Alt+F4 closes)
};

inline constexpr std::int16_t kKeyTab = 9;
inline constexpr std::int16_t kKeyMenu = 93;  // the context-menu key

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

}  // namespace form
