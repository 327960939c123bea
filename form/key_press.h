// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A key going down or up, as a face names it for the form.
#pragma once

#include <cstdint>

#include "drill/key_codes.h"

namespace form {

using drill::isModifierOrLock;
using drill::kAltBit;
using drill::kCtrlBit;
using drill::kKeyEnter;
using drill::kKeyEscape;
using drill::kKeyF12;
using drill::kKeyMenu;
using drill::kKeySpace;
using drill::kKeyTab;
using drill::kShiftBit;

struct KeyPress {
    // The key's code (drill/key_codes.h): a letter key is its Latin letter, 65-90.
    std::int16_t code = 0;
    // The modifiers held: kShiftBit, kCtrlBit, kAltBit.
    std::int16_t shift = 0;
    // The key is held and the keyboard repeats it (a key going down only).
    bool repeat = false;
};

// What becomes of a key after the form has seen it.
enum class KeyOutcome : std::uint8_t {
    Used,      // the form took it, or drops it: the platform does nothing more with it
    PassedOn,  // the platform handles it as it would (arrows in the list, Alt+F4 closes)
};

}  // namespace form
