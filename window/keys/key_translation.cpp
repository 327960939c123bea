// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/key_translation.h"

#include <xkbcommon/xkbcommon.h>
#include <array>

namespace window {
namespace {

struct KeyRow {
    int qtKey;
    std::int16_t code;
};

// Keys whose Qt code is not their Windows code. Shifted punctuation reports the key it is
// typed on, as Windows does: Shift+1 is the 1 key, 49.
constexpr std::array kKeyTable{
    KeyRow{Qt::Key_Backspace, 8},
    KeyRow{Qt::Key_Tab, 9},
    KeyRow{Qt::Key_Backtab, 9},
    KeyRow{Qt::Key_Clear, 12},
    KeyRow{Qt::Key_Return, 13},
    KeyRow{Qt::Key_Enter, 13},
    KeyRow{Qt::Key_Pause, 19},
    KeyRow{Qt::Key_Escape, 27},
    KeyRow{Qt::Key_Space, 32},
    KeyRow{Qt::Key_PageUp, 33},
    KeyRow{Qt::Key_PageDown, 34},
    KeyRow{Qt::Key_End, 35},
    KeyRow{Qt::Key_Home, 36},
    KeyRow{Qt::Key_Left, 37},
    KeyRow{Qt::Key_Up, 38},
    KeyRow{Qt::Key_Right, 39},
    KeyRow{Qt::Key_Down, 40},
    KeyRow{Qt::Key_Print, 44},
    KeyRow{Qt::Key_Insert, 45},
    KeyRow{Qt::Key_Delete, 46},
    KeyRow{Qt::Key_Help, 47},
    KeyRow{Qt::Key_Menu, 93},
    KeyRow{Qt::Key_Sleep, 95},
    KeyRow{Qt::Key_Exclam, 49},
    KeyRow{Qt::Key_At, 50},
    KeyRow{Qt::Key_NumberSign, 51},
    KeyRow{Qt::Key_Dollar, 52},
    KeyRow{Qt::Key_Percent, 53},
    KeyRow{Qt::Key_AsciiCircum, 54},
    KeyRow{Qt::Key_Ampersand, 55},
    KeyRow{Qt::Key_ParenLeft, 57},
    KeyRow{Qt::Key_ParenRight, 48},
    KeyRow{Qt::Key_Semicolon, 186},
    KeyRow{Qt::Key_Colon, 186},
    KeyRow{Qt::Key_Equal, 187},
    KeyRow{Qt::Key_Plus, 187},
    KeyRow{Qt::Key_Comma, 188},
    KeyRow{Qt::Key_Less, 188},
    KeyRow{Qt::Key_Minus, 189},
    KeyRow{Qt::Key_Underscore, 189},
    KeyRow{Qt::Key_Period, 190},
    KeyRow{Qt::Key_Greater, 190},
    KeyRow{Qt::Key_Slash, 191},
    KeyRow{Qt::Key_Question, 191},
    KeyRow{Qt::Key_QuoteLeft, 192},
    KeyRow{Qt::Key_AsciiTilde, 192},
    KeyRow{Qt::Key_BracketLeft, 219},
    KeyRow{Qt::Key_BraceLeft, 219},
    KeyRow{Qt::Key_Backslash, 220},
    KeyRow{Qt::Key_Bar, 220},
    KeyRow{Qt::Key_BracketRight, 221},
    KeyRow{Qt::Key_BraceRight, 221},
    KeyRow{Qt::Key_Apostrophe, 222},
    KeyRow{Qt::Key_QuoteDbl, 222},
};

// Keypad keys that differ from the main keys (Qt marks them with KeypadModifier).
constexpr std::array kKeypadTable{
    KeyRow{Qt::Key_Asterisk, 106}, KeyRow{Qt::Key_Plus, 107},  KeyRow{Qt::Key_Minus, 109},
    KeyRow{Qt::Key_Period, 110},   KeyRow{Qt::Key_Slash, 111},
};

// Modifiers and locks by the Windows codes of their keys: the form knows them by those.
constexpr std::array kModifierTable{
    KeyRow{Qt::Key_Shift, 16},       KeyRow{Qt::Key_Control, 17},     KeyRow{Qt::Key_Alt, 18},
    KeyRow{Qt::Key_AltGr, 18},       KeyRow{Qt::Key_Mode_switch, 18}, KeyRow{Qt::Key_CapsLock, 20},
    KeyRow{Qt::Key_Meta, 91},        KeyRow{Qt::Key_Super_L, 91},     KeyRow{Qt::Key_Hyper_L, 91},
    KeyRow{Qt::Key_Super_R, 92},     KeyRow{Qt::Key_Hyper_R, 92},     KeyRow{Qt::Key_NumLock, 144},
    KeyRow{Qt::Key_ScrollLock, 145},
};

template <std::size_t N>
std::optional<std::int16_t> lookUp(const std::array<KeyRow, N>& table, int qtKey) {
    for (const KeyRow& row : table) {
        if (row.qtKey == qtKey) return row.code;
    }
    return std::nullopt;
}

std::int16_t shiftStateFor(Qt::KeyboardModifiers modifiers) {
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= 1;
    if (modifiers & Qt::ControlModifier) state |= 2;
    if (modifiers & Qt::AltModifier) state |= 4;
    return state;
}

// The code of the Qt key alone, or nothing for text an input method produced.
std::optional<std::int16_t> qtKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
    // Key 0 comes with text an input method produced, not with a key going down.
    if (qtKey == 0) return std::nullopt;
    if (const auto code = lookUp(kModifierTable, qtKey)) return code;
    // Qt reports a letter as its upper-case code whatever the shift state; lower case
    // arrives only from synthetic events, so it is folded here too.
    if (qtKey >= 'a' && qtKey <= 'z') qtKey -= 'a' - 'A';
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::int16_t>(qtKey);

    const bool keypad = modifiers & Qt::KeypadModifier;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return static_cast<std::int16_t>((keypad ? 96 : 48) + digit);
    }
    if (keypad) {
        if (const auto code = lookUp(kKeypadTable, qtKey)) return code;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return static_cast<std::int16_t>(112 + (qtKey - Qt::Key_F1));
    }
    if (const auto code = lookUp(kKeyTable, qtKey)) return code;
    return kUnlistedKeyCode;
}

}  // namespace

std::optional<form::KeyPress> translateKey(const KeyFacts& key, KeymapCache& keymap) {
    const auto code = qtKeyCode(key.qtKey, key.modifiers);
    if (!code) return std::nullopt;
    form::KeyPress drillKey{*code, shiftStateFor(key.modifiers), key.autoRepeat};
    // A repeat counts nothing, and a modifier is no letter: neither raises a layout question.
    if (key.autoRepeat || form::isModifierOrLock(drillKey.code)) return drillKey;
    // A Latin letter is the layout's own (AZERTY's A is A wherever the key lies), and a key
    // with no native codes or that typed no symbol at all has nothing to look up.
    if (key.keycode == 0 || key.keysym == XKB_KEY_NoSymbol || asciiLetter(key.keysym)) {
        return drillKey;
    }
    // A letter key counts as its Latin letter whatever the layout, as the prompts ask for
    // the letter keys: a Russian layout's й is the Q key.
    if (const auto letter = keymap.latinLetterFor(key.keysym, key.keycode)) {
        drillKey.code = static_cast<std::int16_t>(*letter);
    }
    return drillKey;
}

}  // namespace window
