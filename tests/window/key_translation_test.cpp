// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The key translation: what a key event says, with or without the keyboard's keymap, to the
// key code the drill is told. Keymaps are compiled from the layout names a desktop gives
// (setxkbmap -layout ru,us), with no window system involved.
#include "window/keys/key_translation.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/window/compiled_keymap.h"

namespace window {
namespace {

using testing::compiledKeymap;

// Linux input codes of the keys the rows press.
constexpr Keycode kKeyQ = 16, kKeyW = 17, kKeyA = 30, kKeyZ = 44, kKeyX = 45, kKeyM = 50;
constexpr Keycode kKey1 = 2, kKey2 = 3, kKeyLeftBrace = 26, kKeySlash = 53, kKeyI = 23,
                  kKeySpace = 57;
constexpr Keycode kXkbOffset = 8;

// The keymap as the key box holds it, from a keymap compiled from layout names, or none.
KeymapCache cacheOf(std::optional<KeymapLetters> keymap) {
    return KeymapCache([keymap = std::move(keymap)] { return keymap; });
}

// The code the drill is told for a Qt key alone, as a program that makes up events sends it.
std::optional<std::int16_t> codeOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    KeymapCache none = cacheOf(std::nullopt);
    const auto key = translateKey(KeyFacts{qtKey, modifiers}, none);
    return key ? std::optional(key->code) : std::nullopt;
}

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kKeypad = Qt::KeypadModifier;
constexpr Keysym kNoSymbol = XKB_KEY_NoSymbol;

// Qt's key for a letter of another script is its capital's code point.
constexpr int kQtShorti = 0x0419, kQtEf = 0x0424, kQtSoftSign = 0x042c, kQtHa = 0x0425,
              kQtYa = 0x042f, kQtChe = 0x0427, kQtSigma = 0x03a3, kQtZeta = 0x0396,
              kQtShin = 0x05e9, kQtDad = 0x0636, kQtUUmlaut = 0x00dc, kQtEAcute = 0x00c9;

struct KeyRow {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    Keysym keysym;  // what the window system reports; with keycode 0, a made-up event
    Keycode evdev;  // the key's Linux input code, 0 for none
    // The keymap, as layout and variant names; nullptr where the window system offers none.
    const char* layouts;
    const char* variants;
    std::optional<std::int16_t> code;  // nothing: the key is not reported
};

// Rows print as their names, in failure messages and in the test list.
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

// clang-format off
const KeyRow kKeyRows[] = {
    // Events with no native codes: the Qt key alone decides.
    {"A", Qt::Key_A, kNone, 0, 0, nullptr, "", 65},
    {"Z", Qt::Key_Z, kNone, 0, 0, nullptr, "", 90},
    {"N_with_Shift", Qt::Key_N, kShift, 0, 0, nullptr, "", 78},
    {"lower_case_n_from_a_synthetic_event", 'n', kNone, 0, 0, nullptr, "", 78},
    {"X_never_an_answer", Qt::Key_X, kNone, 0, 0, nullptr, "", 88},
    {"Esc", Qt::Key_Escape, kNone, 0, 0, nullptr, "", 27},
    {"F1", Qt::Key_F1, kNone, 0, 0, nullptr, "", 112},
    {"F12", Qt::Key_F12, kNone, 0, 0, nullptr, "", 123},
    {"F12_with_Ctrl", Qt::Key_F12, Qt::ControlModifier, 0, 0, nullptr, "", 123},
    {"digit_0", Qt::Key_0, kNone, 0, 0, nullptr, "", 48},
    {"digit_9", Qt::Key_9, kNone, 0, 0, nullptr, "", 57},
    {"keypad_0", Qt::Key_0, kKeypad, 0, 0, nullptr, "", 96},
    {"keypad_9", Qt::Key_9, kKeypad, 0, 0, nullptr, "", 105},
    {"keypad_star", Qt::Key_Asterisk, kKeypad, 0, 0, nullptr, "", 106},
    {"keypad_slash", Qt::Key_Slash, kKeypad, 0, 0, nullptr, "", 111},
    {"Return", Qt::Key_Return, kNone, 0, 0, nullptr, "", 13},
    {"keypad_Enter", Qt::Key_Enter, kKeypad, 0, 0, nullptr, "", 13},
    {"Space", Qt::Key_Space, kNone, 0, 0, nullptr, "", 32},
    {"Backspace", Qt::Key_Backspace, kNone, 0, 0, nullptr, "", 8},
    {"Tab", Qt::Key_Tab, kNone, 0, 0, nullptr, "", 9},
    {"Shift_plus_Tab", Qt::Key_Backtab, kShift, 0, 0, nullptr, "", 9},
    {"Left", Qt::Key_Left, kNone, 0, 0, nullptr, "", 37},
    {"Up", Qt::Key_Up, kNone, 0, 0, nullptr, "", 38},
    {"Right", Qt::Key_Right, kNone, 0, 0, nullptr, "", 39},
    {"Down", Qt::Key_Down, kNone, 0, 0, nullptr, "", 40},
    {"Delete", Qt::Key_Delete, kNone, 0, 0, nullptr, "", 46},
    {"Shift_plus_1_is_the_1_key", Qt::Key_Exclam, kShift, 0, 0, nullptr, "", 49},
    {"semicolon", Qt::Key_Semicolon, kNone, 0, 0, nullptr, "", 186},
    {"colon_is_the_same_key", Qt::Key_Colon, kShift, 0, 0, nullptr, "", 186},
    {"a_Cyrillic_letter", 0x0416, kNone, 0, 0, nullptr, "", kUnlistedKeyCode},
    {"a_media_key", Qt::Key_VolumeUp, kNone, 0, 0, nullptr, "", kUnlistedKeyCode},
    // Modifiers and locks by their own codes: the form counts them as nothing.
    {"Shift_alone", Qt::Key_Shift, kShift, 0, 0, nullptr, "", 16},
    {"Ctrl_alone", Qt::Key_Control, Qt::ControlModifier, 0, 0, nullptr, "", 17},
    {"Alt_alone", Qt::Key_Alt, Qt::AltModifier, 0, 0, nullptr, "", 18},
    {"AltGr_alone", Qt::Key_AltGr, kNone, 0, 0, nullptr, "", 18},
    {"Meta_alone", Qt::Key_Meta, Qt::MetaModifier, 0, 0, nullptr, "", 91},
    {"Caps_Lock", Qt::Key_CapsLock, kNone, 0, 0, nullptr, "", 20},
    {"Num_Lock", Qt::Key_NumLock, kNone, 0, 0, nullptr, "", 144},
    {"text_from_an_input_method", 0, kNone, 0, 0, nullptr, "", std::nullopt},

    // Russian first, US second: the letter of the same key in the US group.
    {"ru_us_shorti_is_q", kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ, "ru,us", "", 'Q'},
    {"ru_us_capital_shorti_is_q", kQtShorti, kShift, XKB_KEY_Cyrillic_SHORTI, kKeyQ, "ru,us", "", 'Q'},
    {"ru_us_ef_is_a", kQtEf, kNone, XKB_KEY_Cyrillic_ef, kKeyA, "ru,us", "", 'A'},
    {"ru_us_softsign_is_m", kQtSoftSign, kNone, XKB_KEY_Cyrillic_softsign, kKeyM, "ru,us", "", 'M'},
    {"ru_us_ha_on_the_bracket_keeps_its_code", kQtHa, kNone, XKB_KEY_Cyrillic_ha, kKeyLeftBrace, "ru,us", "", kUnlistedKeyCode},
    {"ru_us_digit_keeps_its_code", Qt::Key_1, kNone, XKB_KEY_1, kKey1, "ru,us", "", 49},
    {"ru_us_full_stop_keeps_its_code", Qt::Key_Period, kNone, XKB_KEY_period, kKeySlash, "ru,us", "", 190},
    {"ru_us_space_keeps_its_code", Qt::Key_Space, kNone, XKB_KEY_space, kKeySpace, "ru,us", "", 32},
    {"ru_us_latin_group_keeps_its_letter", Qt::Key_A, kNone, XKB_KEY_a, kKeyA, "ru,us", "", 'A'},
    {"us_ru_second_group_ya_is_z", kQtYa, kNone, XKB_KEY_Cyrillic_ya, kKeyZ, "us,ru", "", 'Z'},
    // The Latin group decides where its letters lie.
    {"ru_dvorak_che_is_q", kQtChe, kNone, XKB_KEY_Cyrillic_che, kKeyX, "ru,us", ",dvorak", 'Q'},
    {"ru_dvorak_shorti_on_the_quote_keeps_its_code", kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ, "ru,us", ",dvorak", kUnlistedKeyCode},
    {"fr_ru_shorti_is_azerty_a", kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ, "fr,ru", "", 'A'},
    {"fr_ru_azerty_keeps_its_letter", Qt::Key_A, kNone, XKB_KEY_a, kKeyQ, "fr,ru", "", 'A'},
    {"de_ru_u_umlaut_keeps_its_code", kQtUUmlaut, kNone, XKB_KEY_udiaeresis, kKeyLeftBrace, "de,ru", "", kUnlistedKeyCode},
    // Qt gives the dotless i the key of its capital, I.
    {"tr_us_dotless_i_keeps_its_code", Qt::Key_I, kNone, XKB_KEY_idotless, kKeyI, "tr,us", "", 'I'},
    // Other scripts.
    {"gr_us_final_sigma_is_w", kQtSigma, kNone, XKB_KEY_Greek_finalsmallsigma, kKeyW, "gr,us", "", 'W'},
    {"il_us_slash_on_the_q_key_is_q", Qt::Key_Slash, kNone, XKB_KEY_slash, kKeyQ, "il,us", "", 'Q'},
    {"il_us_shin_is_a", kQtShin, kNone, XKB_KEY_hebrew_shin, kKeyA, "il,us", "", 'A'},
    {"ara_us_dad_is_q", kQtDad, kNone, XKB_KEY_Arabic_dad, kKeyQ, "ara,us", "", 'Q'},
    // No Latin group at all: the letter at the key's place on a US keyboard.
    {"ru_alone_shorti_is_q", kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ, "ru", "", 'Q'},
    {"ru_alone_che_is_x", kQtChe, kNone, XKB_KEY_Cyrillic_che, kKeyX, "ru", "", 'X'},
    {"il_alone_slash_on_the_q_key_is_q", Qt::Key_Slash, kNone, XKB_KEY_slash, kKeyQ, "il", "", 'Q'},
    {"ru_alone_digit_keeps_its_code", Qt::Key_1, kNone, XKB_KEY_1, kKey1, "ru", "", 49},
    {"gr_ru_both_non_latin_use_us_places", kQtYa, kNone, XKB_KEY_Cyrillic_ya, kKeyZ, "gr,ru", "", 'Z'},
    // Keymaps fill the levels a key lacks with "no symbol": that must not match. Hebrew's
    // Q key has such a level, and the keymap no Latin group to ask instead.
    {"il_alone_key_that_typed_no_symbol_is_no_letter", Qt::Key_unknown, kNone, kNoSymbol, kKeyQ, "il", "", kUnlistedKeyCode},

    // Where the window system offers no keymap, only the symbol typed and the key's place:
    // a letter of another script counts as its US place.
    {"no_keymap_cyrillic_shorti_is_q", kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ, nullptr, "", 'Q'},
    {"no_keymap_greek_zeta_is_z", kQtZeta, kNone, XKB_KEY_Greek_zeta, kKeyZ, nullptr, "", 'Z'},
    {"no_keymap_latin_letter_keeps_its_code", Qt::Key_A, kNone, XKB_KEY_a, kKeyQ, nullptr, "", 'A'},
    {"no_keymap_accented_latin_keeps_its_code", kQtEAcute, kNone, XKB_KEY_eacute, kKey2, nullptr, "", kUnlistedKeyCode},
    {"no_keymap_slash_keeps_its_code", Qt::Key_Slash, kNone, XKB_KEY_slash, kKeyQ, nullptr, "", 191},
    {"no_keymap_no_symbol_keeps_its_code", Qt::Key_unknown, kNone, kNoSymbol, kKeyQ, nullptr, "", kUnlistedKeyCode},
    {"no_keymap_cyrillic_off_the_letter_places_keeps_its_code", kQtHa, kNone, XKB_KEY_Cyrillic_ha, kKeyLeftBrace, nullptr, "", kUnlistedKeyCode},
};
// clang-format on

class KeyTranslationTest : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyTranslationTest, GivesTheDrillItsKeyCode) {
    const KeyRow& row = GetParam();
    std::optional<KeymapLetters> keymap;
    if (row.layouts != nullptr) {
        keymap = compiledKeymap(row.layouts, row.variants);
        // The row's symbol must really lie on its key in that keymap.
        ASSERT_TRUE(keymapHas(*keymap, row.keysym, row.evdev + kXkbOffset))
            << "keysym 0x" << std::hex << row.keysym;
    }
    const Keycode keycode = row.evdev == 0 ? 0 : row.evdev + kXkbOffset;
    const KeyFacts facts{row.qtKey, row.modifiers, row.keysym, keycode};
    KeymapCache cache = cacheOf(keymap);
    const auto key = translateKey(facts, cache);
    EXPECT_EQ(key ? std::optional(key->code) : std::nullopt, row.code);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTranslationTest, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(KeyTranslation, EveryLetterHasItsUpperCaseCodeAndNoOtherKeySharesIt) {
    std::set<std::int16_t> letterCodes;
    for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key) {
        for (const auto modifiers :
             {Qt::KeyboardModifiers(kNone), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            EXPECT_EQ(codeOf(key, modifiers), static_cast<std::int16_t>(key));
        }
        letterCodes.insert(static_cast<std::int16_t>(key));
    }
    // No key outside A to Z may answer a prompt, nor pass for Esc or F12 by accident.
    for (int key = 0x20; key < 0x0100; ++key) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) continue;
        if (key >= 'a' && key <= 'z') continue;
        SCOPED_TRACE(key);
        const auto code = codeOf(key, kNone);
        ASSERT_TRUE(code.has_value());
        EXPECT_FALSE(letterCodes.contains(*code));
        EXPECT_NE(*code, 27);
        EXPECT_NE(*code, 123);
    }
}

TEST(KeyTranslation, ShiftStateHasTheShiftCtrlAndAltBits) {
    const auto shiftOf = [](Qt::KeyboardModifiers modifiers) {
        KeymapCache none = cacheOf(std::nullopt);
        return translateKey(KeyFacts{Qt::Key_A, modifiers}, none).value().shift;
    };
    EXPECT_EQ(shiftOf(kNone), 0);
    EXPECT_EQ(shiftOf(Qt::ShiftModifier), 1);
    EXPECT_EQ(shiftOf(Qt::ControlModifier), 2);
    EXPECT_EQ(shiftOf(Qt::AltModifier), 4);
    EXPECT_EQ(shiftOf(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

TEST(KeyTranslation, AHeldKeyIsToldAsARepeatAndOnlyALayoutQuestionReadsTheKeymap) {
    int reads = 0;
    KeymapCache cache([&reads] {
        ++reads;
        return compiledKeymap("ru,us");
    });
    KeyFacts held{kQtShorti, kNone, XKB_KEY_Cyrillic_shorti, kKeyQ + kXkbOffset};
    held.autoRepeat = true;
    EXPECT_TRUE(translateKey(held, cache).value().repeat);
    // Keys that raise no layout question: a Latin letter, a key that typed no symbol, a
    // modifier alone, and an event a program made up.
    for (const KeyFacts& key : {KeyFacts{Qt::Key_A, kNone, XKB_KEY_a, kKeyA + kXkbOffset},
                                KeyFacts{Qt::Key_unknown, kNone, kNoSymbol, kKeyQ + kXkbOffset},
                                KeyFacts{Qt::Key_Shift, kShift, XKB_KEY_Shift_L, 50 + kXkbOffset},
                                KeyFacts{kQtShorti, kNone, 0, 0}}) {
        translateKey(key, cache);
    }
    EXPECT_EQ(reads, 0);
    held.autoRepeat = false;
    EXPECT_EQ(translateKey(held, cache).value().code, 'Q');
    EXPECT_EQ(reads, 1);
}

struct GroupsRow {
    const char* name;
    const char* layouts;
    const char* variants;
    std::vector<bool> latin;
};

void PrintTo(const GroupsRow& row, std::ostream* out) { *out << row.name; }

class LatinGroupsTest : public ::testing::TestWithParam<GroupsRow> {};

TEST_P(LatinGroupsTest, TellsLatinLayoutsFromOthers) {
    EXPECT_EQ(latinGroups(compiledKeymap(GetParam().layouts, GetParam().variants)),
              GetParam().latin);
}

INSTANTIATE_TEST_SUITE_P(
    Keymaps, LatinGroupsTest,
    ::testing::Values(
        GroupsRow{"us_ru_azerty_greek", "us,ru,fr,gr", "", {true, false, true, false}},
        GroupsRow{"qwertz_hebrew_dvorak_colemak",
                  "de,il,us,us",
                  ",,dvorak,colemak",
                  {true, false, true, true}},
        GroupsRow{"arabic_alone", "ara", "", {false}}),
    [](const ::testing::TestParamInfo<GroupsRow>& info) { return std::string(info.param.name); });

TEST(UsLetterPlaces, CoverTheTwentySixLettersOnce) {
    std::string letters;
    for (Keycode code = 0; code < 256; ++code) {
        if (const auto letter = usLetterAt(code)) letters += *letter;
    }
    EXPECT_EQ(letters, "QWERTYUIOPASDFGHJKLZXCVBNM");
    EXPECT_EQ(usLetterAt(kKeyA + kXkbOffset), 'A');
    EXPECT_EQ(usLetterAt(kKeyQ), std::nullopt);  // a Linux input code is not a keymap number
}

TEST(KeymapCache, ReadsTheKeymapWhenFirstNeededAndAgainAfterAChange) {
    int reads = 0;
    KeymapLetters keymap = compiledKeymap("us");
    KeymapCache cache([&] {
        ++reads;
        return keymap;
    });
    const auto codeOf = [&cache](int qtKey, Keysym typed, Keycode evdev) {
        const KeyFacts facts{qtKey, kNone, typed, evdev + kXkbOffset};
        return translateKey(facts, cache).value().code;
    };
    EXPECT_EQ(codeOf(Qt::Key_1, '1', kKey1), '1');
    EXPECT_EQ(reads, 1);

    // The keymap became "ru,us" without a word: the unknown symbol reads it again, once.
    keymap = compiledKeymap("ru,us");
    EXPECT_EQ(codeOf(kQtShorti, XKB_KEY_Cyrillic_shorti, kKeyQ), 'Q');
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(codeOf(kQtShorti, XKB_KEY_Cyrillic_shorti, kKeyQ), 'Q');
    EXPECT_EQ(reads, 2);

    // Announced: the next key reads it; a symbol no keymap has is read for once only.
    keymap = compiledKeymap("ru,us", ",dvorak");
    cache.keymapChanged();
    // Dvorak has its quote on the Q key: й keeps its own code.
    EXPECT_EQ(codeOf(kQtShorti, XKB_KEY_Cyrillic_shorti, kKeyQ), kUnlistedKeyCode);
    EXPECT_EQ(reads, 3);
    for (int i = 0; i < 3; ++i) codeOf(kQtZeta, XKB_KEY_Greek_zeta, kKeyQ);
    EXPECT_EQ(reads, 4);
}

}  // namespace
}  // namespace window
