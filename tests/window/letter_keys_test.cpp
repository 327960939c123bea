// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which Latin letter a key counts as, on real keymaps compiled from the layout names a
// desktop gives (setxkbmap -layout ru,us), with no window system involved.
#include "window/letter_keys.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "window/layout_letters.h"

namespace window {
namespace {

// Linux input codes of the keys the rows press.
constexpr Keycode kKeyQ = 16, kKeyW = 17, kKeyA = 30, kKeyZ = 44, kKeyX = 45, kKeyM = 50;
constexpr Keycode kKey1 = 2, kKeyLeftBrace = 26, kKeySlash = 53, kKeyI = 23, kKeySpace = 57;
constexpr Keycode kXkbOffset = 8;

// A keymap compiled by libxkbcommon from the system's layout files (xkb-data).
KeymapLetters compiledKeymap(const char* layouts, const char* variants) {
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    EXPECT_TRUE(context);
    const xkb_rule_names names{"evdev", "pc105", layouts, variants, nullptr};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    // The layouts must really be there, or every row would test an empty keymap.
    EXPECT_TRUE(keymap) << layouts;
    if (!keymap) return {};
    return keymapLettersOf(keymap.get());
}

// The symbol a key types in a group at a shift level, as the keyboard reports it.
Keysym typedBy(const KeymapLetters& keymap, Keycode evdev, int group, int level) {
    const auto& groups = keymap.keys.at(evdev + kXkbOffset);
    const auto& levels = groups.at(static_cast<std::size_t>(group) % groups.size());
    return levels.at(static_cast<std::size_t>(level));
}

struct LayoutRow {
    const char* name;
    const char* layouts;
    const char* variants;
    int group;  // the group in use when the key goes down
    Keycode evdev;
    int level;      // 0 plain, 1 with Shift
    char expected;  // the Latin letter it counts as, or 0 when it keeps its own code
};

template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class LatinLetterTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LatinLetterTest, CountsAsTheLetterOfItsLatinGroupOrKeepsItsCode) {
    const LayoutRow& row = GetParam();
    const KeymapLetters keymap = compiledKeymap(row.layouts, row.variants);
    ASSERT_GT(keymap.groupCount, row.group);
    const Keysym typed = typedBy(keymap, row.evdev, row.group, row.level);
    ASSERT_NE(typed, static_cast<Keysym>(XKB_KEY_NoSymbol));
    const auto letter = latinLetterFor(typed, row.evdev + kXkbOffset, &keymap);
    EXPECT_EQ(letter.value_or('\0'), row.expected) << "typed keysym 0x" << std::hex << typed;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LatinLetterTest,
    ::testing::Values(
        // Russian first, US second: the letter of the same key in the US group.
        LayoutRow{"ru_us_shorti_is_q", "ru,us", "", 0, kKeyQ, 0, 'Q'},
        LayoutRow{"ru_us_capital_shorti_is_q", "ru,us", "", 0, kKeyQ, 1, 'Q'},
        LayoutRow{"ru_us_ef_is_a", "ru,us", "", 0, kKeyA, 0, 'A'},
        LayoutRow{"ru_us_softsign_is_m", "ru,us", "", 0, kKeyM, 0, 'M'},
        LayoutRow{"ru_us_ha_on_the_bracket_keeps_its_code", "ru,us", "", 0, kKeyLeftBrace, 0, 0},
        LayoutRow{"ru_us_digit_keeps_its_code", "ru,us", "", 0, kKey1, 0, 0},
        LayoutRow{"ru_us_full_stop_keeps_its_code", "ru,us", "", 0, kKeySlash, 0, 0},
        LayoutRow{"ru_us_space_keeps_its_code", "ru,us", "", 0, kKeySpace, 0, 0},
        LayoutRow{"ru_us_latin_group_keeps_its_letter", "ru,us", "", 1, kKeyA, 0, 0},
        LayoutRow{"us_ru_second_group_ya_is_z", "us,ru", "", 1, kKeyZ, 0, 'Z'},
        // The Latin group decides where its letters lie.
        LayoutRow{"ru_dvorak_che_is_q", "ru,us", ",dvorak", 0, kKeyX, 0, 'Q'},
        LayoutRow{"ru_dvorak_shorti_on_the_quote_keeps_its_code", "ru,us", ",dvorak", 0, kKeyQ, 0,
                  0},
        LayoutRow{"fr_ru_shorti_is_azerty_a", "fr,ru", "", 1, kKeyQ, 0, 'A'},
        LayoutRow{"fr_ru_azerty_keeps_its_letter", "fr,ru", "", 0, kKeyQ, 0, 0},
        LayoutRow{"de_ru_u_umlaut_keeps_its_code", "de,ru", "", 0, kKeyLeftBrace, 0, 0},
        LayoutRow{"tr_us_dotless_i_keeps_its_code", "tr,us", "", 0, kKeyI, 0, 0},
        // Other scripts.
        LayoutRow{"gr_us_final_sigma_is_w", "gr,us", "", 0, kKeyW, 0, 'W'},
        LayoutRow{"il_us_slash_on_the_q_key_is_q", "il,us", "", 0, kKeyQ, 0, 'Q'},
        LayoutRow{"il_us_shin_is_a", "il,us", "", 0, kKeyA, 0, 'A'},
        LayoutRow{"ara_us_dad_is_q", "ara,us", "", 0, kKeyQ, 0, 'Q'},
        // No Latin group at all: the letter at the key's place on a US keyboard.
        LayoutRow{"ru_alone_shorti_is_q", "ru", "", 0, kKeyQ, 0, 'Q'},
        LayoutRow{"ru_alone_che_is_x", "ru", "", 0, kKeyX, 0, 'X'},
        LayoutRow{"il_alone_slash_on_the_q_key_is_q", "il", "", 0, kKeyQ, 0, 'Q'},
        LayoutRow{"ru_alone_digit_keeps_its_code", "ru", "", 0, kKey1, 0, 0},
        LayoutRow{"gr_ru_both_non_latin_use_us_places", "gr,ru", "", 1, kKeyZ, 0, 'Z'}),
    [](const ::testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

struct GroupsRow {
    const char* name;
    const char* layouts;
    const char* variants;
    std::vector<bool> latin;
};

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

struct NoKeymapRow {
    const char* name;
    Keysym typed;
    Keycode evdev;
    char expected;
};

class WithoutKeymapTest : public ::testing::TestWithParam<NoKeymapRow> {};

// Where the window system offers no keymap, only the symbol typed and the key's place.
TEST_P(WithoutKeymapTest, ALetterOfAnotherScriptCountsAsItsUsPlace) {
    const auto letter = latinLetterFor(GetParam().typed, GetParam().evdev + kXkbOffset, nullptr);
    EXPECT_EQ(letter.value_or('\0'), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, WithoutKeymapTest,
    ::testing::Values(NoKeymapRow{"cyrillic_shorti_is_q", 0x6ca, kKeyQ, 'Q'},
                      NoKeymapRow{"greek_zeta_is_z", 0x7f6, kKeyZ, 'Z'},
                      NoKeymapRow{"latin_letter_keeps_its_code", 'a', kKeyQ, 0},
                      NoKeymapRow{"accented_latin_keeps_its_code", 0xe9, kKey1 + 1, 0},
                      NoKeymapRow{"slash_keeps_its_code", '/', kKeyQ, 0},
                      NoKeymapRow{"no_symbol_keeps_its_code", 0, kKeyQ, 0},
                      NoKeymapRow{"cyrillic_off_the_letter_places_keeps_its_code", 0x6c8,
                                  kKeyLeftBrace, 0}),
    [](const ::testing::TestParamInfo<NoKeymapRow>& info) { return std::string(info.param.name); });

TEST(LatinLetterFor, AKeyThatTypedNoSymbolIsNoLetter) {
    // Keymaps fill the levels a key lacks with "no symbol": that must not match.
    // Hebrew's Q key has such a level, and the keymap no Latin group to ask instead.
    const KeymapLetters hebrew = compiledKeymap("il", "");
    ASSERT_TRUE(keymapHas(hebrew, XKB_KEY_NoSymbol, kKeyQ + kXkbOffset));
    EXPECT_EQ(latinLetterFor(XKB_KEY_NoSymbol, kKeyQ + kXkbOffset, &hebrew), std::nullopt);
}

TEST(UsLetterPlaces, CoverTheTwentySixLettersOnce) {
    std::string letters;
    for (Keycode code = 0; code < 256; ++code) {
        if (const auto letter = usLetterAt(code)) letters += *letter;
    }
    EXPECT_EQ(letters, "QWERTYUIOPASDFGHJKLZXCVBNM");
    EXPECT_EQ(usLetterAt(kKeyA + kXkbOffset), 'A');
    EXPECT_EQ(usLetterAt(kKeyQ), std::nullopt);  // a Linux input code is not a keymap number
}

TEST(LayoutLetters, ReadsTheKeymapWhenFirstNeededAndAgainAfterAChange) {
    int reads = 0;
    KeymapLetters keymap = compiledKeymap("us", "");
    LayoutLetters letters([&] {
        ++reads;
        return keymap;
    });
    const Keycode q = kKeyQ + kXkbOffset;
    const Keysym shorti = 0x6ca;
    EXPECT_EQ(letters.letterFor('q', q), std::nullopt);
    EXPECT_EQ(reads, 0);  // a Latin letter never needs the keymap
    EXPECT_EQ(letters.letterFor('1', kKey1 + kXkbOffset), std::nullopt);
    EXPECT_EQ(reads, 1);

    // The keymap became "ru,us" without a word: the unknown symbol reads it again, once.
    keymap = compiledKeymap("ru,us", "");
    EXPECT_EQ(letters.letterFor(shorti, q), 'Q');
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(letters.letterFor(shorti, q), 'Q');
    EXPECT_EQ(reads, 2);

    // Announced: the next key reads it; a symbol no keymap has is read for once only.
    keymap = compiledKeymap("ru,us", ",dvorak");
    letters.keymapChanged();
    EXPECT_EQ(letters.letterFor(shorti, q), std::nullopt);  // Dvorak has its quote there
    EXPECT_EQ(reads, 3);
    for (int i = 0; i < 3; ++i) letters.letterFor(0x7f6, q);
    EXPECT_EQ(reads, 4);
}

}  // namespace
}  // namespace window
