// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/key_code_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace window {
namespace {

// One table row: a Qt key and its modifiers, and the code keyCodeFor must give. An empty code
// means the key is not reported at all, as for a modifier or lock alone, or an input method's text
// with key 0.
struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    std::optional<std::int16_t> code;
};

constexpr auto kNone = Qt::NoModifier;
constexpr auto kKeypad = Qt::KeypadModifier;

// Shift leaves a letter's code alone, and both symbols of one key share a code (1 and !, ; and :).
// The keypad modifier moves the digits from 48–57 to 96–105.
const KeyCase kKeyCases[] = {
    {"A", Qt::Key_A, kNone, 65},
    {"Z", Qt::Key_Z, kNone, 90},
    {"N with Shift", Qt::Key_N, Qt::ShiftModifier, 78},
    {"lower-case n from a synthetic event", 'n', kNone, 78},
    {"X, never an answer", Qt::Key_X, kNone, 88},
    {"Esc", Qt::Key_Escape, kNone, 27},
    {"F1", Qt::Key_F1, kNone, 112},
    {"F12", Qt::Key_F12, kNone, 123},
    {"F12 with Ctrl", Qt::Key_F12, Qt::ControlModifier, 123},
    {"0", Qt::Key_0, kNone, 48},
    {"9", Qt::Key_9, kNone, 57},
    {"keypad 0", Qt::Key_0, kKeypad, 96},
    {"keypad 9", Qt::Key_9, kKeypad, 105},
    {"keypad *", Qt::Key_Asterisk, kKeypad, 106},
    {"keypad /", Qt::Key_Slash, kKeypad, 111},
    {"Return", Qt::Key_Return, kNone, 13},
    {"keypad Enter", Qt::Key_Enter, kKeypad, 13},
    {"Space", Qt::Key_Space, kNone, 32},
    {"Backspace", Qt::Key_Backspace, kNone, 8},
    {"Tab", Qt::Key_Tab, kNone, 9},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
    {"Left", Qt::Key_Left, kNone, 37},
    {"Up", Qt::Key_Up, kNone, 38},
    {"Right", Qt::Key_Right, kNone, 39},
    {"Down", Qt::Key_Down, kNone, 40},
    {"Delete", Qt::Key_Delete, kNone, 46},
    {"Shift+1 is the 1 key", Qt::Key_Exclam, Qt::ShiftModifier, 49},
    {"semicolon", Qt::Key_Semicolon, kNone, 186},
    {"colon is the same key", Qt::Key_Colon, Qt::ShiftModifier, 186},
    {"a Cyrillic letter", 0x0416, kNone, kUnlistedKeyCode},
    {"a media key", Qt::Key_VolumeUp, kNone, kUnlistedKeyCode},
    {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
    {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, std::nullopt},
    {"Alt alone", Qt::Key_Alt, Qt::AltModifier, std::nullopt},
    {"AltGr alone", Qt::Key_AltGr, kNone, std::nullopt},
    {"Meta alone", Qt::Key_Meta, Qt::MetaModifier, std::nullopt},
    {"Caps Lock", Qt::Key_CapsLock, kNone, std::nullopt},
    {"text from an input method", 0, kNone, std::nullopt},
};

// Rows print as their names, in failure messages and in the test list.
void PrintTo(const KeyCase& row, std::ostream* out) { *out << row.name; }

class KeyCodeRowTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeRowTest, MapsTheQtKeyToItsKeyCode) {
    // The optionals are compared whole, so a row expecting no code fails if any code comes back,
    // and the reverse.
    EXPECT_EQ(keyCodeFor(GetParam().qtKey, GetParam().modifiers), GetParam().code);
}

// Test names allow letters, digits and underscores only.
std::string rowName(const ::testing::TestParamInfo<KeyCase>& info) {
    // Builds a valid test name from the row name. For example, "keypad *" becomes "keypad_star"
    // and "Shift+Tab" becomes "Shift_plus_Tab".
    std::string name;
    for (const char c : std::string_view(info.param.name)) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain) {
            name += c;
        } else if (c == '+') {
            name += "_plus_";
        } else if (c == '*') {
            name += "star";
        } else if (c == '/') {
            name += "slash";
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCodeRowTest, ::testing::ValuesIn(kKeyCases), rowName);

TEST(KeyCodeMapTest, EveryLetterHasItsUpperCaseCodeAndNoOtherKeySharesIt) {
    std::set<std::int16_t> letterCodes;
    // Qt::Key_A to Qt::Key_Z are 65 to 90, so each letter's code must equal its Qt key value, with
    // or without Shift.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
        for (const auto modifiers :
             {Qt::KeyboardModifiers(kNone), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            EXPECT_EQ(keyCodeFor(key, modifiers), static_cast<std::int16_t>(key));
        }
        letterCodes.insert(static_cast<std::int16_t>(key));
    }
    // No key outside A to Z may answer a prompt, nor pass for Esc or F12 by accident.
    for (int key = 0x20; key < 0x0100; ++key) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) continue;
        if (key >= 'a' && key <= 'z') continue;
        SCOPED_TRACE(key);
        const auto code = keyCodeFor(key, kNone);
        // Every key in this range must get some code, and that code must not be a letter's, Esc's
        // (27) or F12's (123).
        ASSERT_TRUE(code.has_value());
        EXPECT_FALSE(letterCodes.contains(*code));
        EXPECT_NE(*code, 27);
        EXPECT_NE(*code, 123);
    }
}

TEST(KeyCodeMapTest, ShiftStateHasTheShiftCtrlAndAltBits) {
    EXPECT_EQ(shiftStateFor(kNone), 0);
    EXPECT_EQ(shiftStateFor(Qt::ShiftModifier), 1);
    EXPECT_EQ(shiftStateFor(Qt::ControlModifier), 2);
    EXPECT_EQ(shiftStateFor(Qt::AltModifier), 4);
    // Shift is bit 1, Ctrl bit 2 and Alt bit 4, while the keypad adds nothing. So Shift, Alt and
    // keypad together give 1 + 4 = 5.
    EXPECT_EQ(shiftStateFor(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

}  // namespace
}  // namespace window
