// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/number_rules.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace drill {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();

// `first`, `count` copies of `middle`, then `last`: a long pasted text.
std::string pasted(std::string_view first, std::size_t count, std::string_view middle,
                   std::string_view last = {}) {
    std::string text(first);
    for (std::size_t i = 0; i < count; ++i) text += middle;
    return text += last;
}

// Rows print as their names, in failure messages and in the test list.
template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Every table below names its rows, so that a failing row is reported on its own.
template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

struct CountRow {
    const char* name;
    std::int64_t n;
    const char* text;
};

class CountTextTest : public ::testing::TestWithParam<CountRow> {};

TEST_P(CountTextTest, KeepsAPlaceForTheSign) {
    EXPECT_EQ(CountText(GetParam().n), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Counters, CountTextTest,
                         ::testing::Values(CountRow{"zero", 0, " 0"}, CountRow{"twelve", 12, " 12"},
                                           CountRow{"negative", -3, "-3"},
                                           CountRow{"sixteen_bit_limit", 32767, " 32767"},
                                           CountRow{"past_sixteen_bits", 40000, " 40000"},
                                           CountRow{"thirty_two_bit_limit", 2147483647,
                                                    " 2147483647"}),
                         rowName<CountRow>);

struct RealRow {
    const char* name;
    double x;
    const char* text;
};

class RealTextTest : public ::testing::TestWithParam<RealRow> {};

TEST_P(RealTextTest, FifteenSignificantDigitsInPlainDecimal) {
    EXPECT_EQ(RealText(GetParam().x), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Reals, RealTextTest,
    ::testing::Values(RealRow{"zero", 0.0, "0"}, RealRow{"negative_zero", -0.0, "0"},
                      RealRow{"whole", 60.0, "60"}, RealRow{"one_tick_gone", 599 / 10.0, "59.9"},
                      RealRow{"half", 0.5, "0.5"}, RealRow{"three_decimals", 1.234, "1.234"},
                      RealRow{"a_tenth", 0.1, "0.1"}, RealRow{"ticks_125", 125 / 10.0, "12.5"},
                      RealRow{"negative_half", -0.5, "-0.5"},
                      RealRow{"lowest_ticks", -3276.8, "-3276.8"},
                      RealRow{"highest_ticks", 3276.7, "3276.7"},
                      RealRow{"slow_speed", 0.017, "0.017"}, RealRow{"small", 0.0005, "0.0005"},
                      RealRow{"tiny_without_exponent", 1e-7, "0.0000001"},
                      RealRow{"third_rounded_down", 1.0 / 3, "0.333333333333333"},
                      RealRow{"two_thirds_rounded_up", 2.0 / 3, "0.666666666666667"},
                      RealRow{"large_rounded", 123456789012345678.0, "123456789012346000"},
                      RealRow{"large_without_exponent", 1e20, "100000000000000000000"},
                      RealRow{"binary_noise_dropped", 0.1 + 0.2, "0.3"}),
    rowName<RealRow>);

struct SpeedRow {
    const char* name;
    double x;
    double rounded;
};

class RoundedSpeedTest : public ::testing::TestWithParam<SpeedRow> {};

TEST_P(RoundedSpeedTest, RoundsTheFifteenDigitDecimalHalfAwayFromZero) {
    EXPECT_EQ(RoundedSpeed(GetParam().x), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, RoundedSpeedTest,
    ::testing::Values(
        // 0.0075 lies just below in binary; the decimal does not.
        SpeedRow{"nine_in_twenty_minutes", 9 * 10.0 / 12000, 0.008},
        SpeedRow{"one_in_a_minute", 10.0 / 600, 0.017},
        SpeedRow{"ninety_in_a_minute", 90 * 10.0 / 600, 1.5}, SpeedRow{"none", 0.0, 0.0},
        SpeedRow{"rounded_up", 1.23456, 1.235}, SpeedRow{"half", 0.5, 0.5},
        SpeedRow{"whole", 2.0, 2.0}, SpeedRow{"carried_to_whole", 1.9996, 2.0},
        SpeedRow{"carried_to_new_digit", 9.9995, 10.0}, SpeedRow{"below_half_a_place", 0.0004, 0.0},
        SpeedRow{"half_a_place_up", 0.0005, 0.001}, SpeedRow{"just_below_half", 0.00049999, 0.0},
        SpeedRow{"half_away_from_zero", 1.0005, 1.001},
        SpeedRow{"negative_half_away_from_zero", -1.0005, -1.001},
        SpeedRow{"longest_drill", 327670.0 / 600, 546.117},
        SpeedRow{"three_places_kept", 2.675, 2.675}, SpeedRow{"vanishing", 1e-20, 0.0}),
    rowName<SpeedRow>);

TEST(RoundedSpeed, ShowsNoDecimalPointForAWholeSpeed) {
    EXPECT_EQ(RealText(RoundedSpeed(2.0)), "2");
    EXPECT_EQ(RealText(RoundedSpeed(10.0 / 600)), "0.017");
}

struct TypedRow {
    const char* name;
    std::string text;
    double value;
};

class LeadingNumberTest : public ::testing::TestWithParam<TypedRow> {};

// NaN: the text cannot be read as it is shown, and is refused.
TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStartOfTheText) {
    const double read = LeadingNumber(GetParam().text);
    if (std::isnan(GetParam().value)) {
        EXPECT_TRUE(std::isnan(read)) << read;
    } else {
        EXPECT_EQ(read, GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ascii, LeadingNumberTest,
    ::testing::Values(
        TypedRow{"empty", "", 0}, TypedRow{"blanks", "   ", 0}, TypedRow{"whole", "90", 90},
        TypedRow{"blanks_between_digits", " 9 0", 90}, TypedRow{"decimal", "12.5", 12.5},
        TypedRow{"two_decimals", "1.25", 1.25}, TypedRow{"no_integer_part", ".5", 0.5},
        TypedRow{"minus", "-5", -5}, TypedRow{"plus", "+7", 7},
        TypedRow{"blank_after_sign", "- 5", -5}, TypedRow{"exponent", "1e3", 1000},
        TypedRow{"capital_exponent", "1E3", 1000}, TypedRow{"blanks_in_exponent", "1 e 3", 1000},
        TypedRow{"negative_exponent", "2.5e-1", 0.25}, TypedRow{"exponent_without_digits", "1e", 1},
        TypedRow{"exponent_sign_without_digits", "1e+", 1},
        TypedRow{"overflowing_exponent", "1e400", kInf},
        TypedRow{"negative_overflow", "-1e400", -kInf},
        TypedRow{"underflowing_exponent", "1e-400", 0}, TypedRow{"letters", "abc", 0},
        TypedRow{"digits_then_letters", "9abc", 9},
        TypedRow{"second_point_ends_it", "12.5.6", 12.5}, TypedRow{"point_alone", ".", 0},
        TypedRow{"sign_alone", "-", 0}, TypedRow{"negative_fraction", "-.5", -0.5},
        TypedRow{"tab_and_newline_are_blanks", "\t3\n0", 30},
        TypedRow{"comma_is_no_decimal_point", "1,5", 1}, TypedRow{"no_hex", "0x10", 0},
        TypedRow{"leading_zeros", "00012", 12}, TypedRow{"highest_ticks", "3276.7", 3276.7},
        TypedRow{"long_fraction_with_exponent", "0." + std::string(400, '0') + "1e50", 0},
        TypedRow{"four_hundred_nines", std::string(400, '9'), kInf},
        TypedRow{"exponent_past_any_integer", "1e99999999999999999999", kInf}),
    rowName<TypedRow>);

// What Chinese input methods type for the same keys.
INSTANTIATE_TEST_SUITE_P(
    InputMethodForms, LeadingNumberTest,
    ::testing::Values(
        TypedRow{"full_width_digits", "４５", 45}, TypedRow{"full_width_zero_nine", "０９", 9},
        TypedRow{"full_width_after_ascii", "4５", 45},
        TypedRow{"full_width_then_unit", "９０秒", 90},
        TypedRow{"full_width_full_stop", "１２．５", 12.5},
        TypedRow{"ideographic_full_stop", "１２。５", 12.5},
        TypedRow{"ideographic_full_stop_first", "。５", 0.5},
        TypedRow{"full_width_minus", "－５", -5}, TypedRow{"full_width_plus", "＋７", 7},
        TypedRow{"ideographic_space_between", "９　０", 90},
        TypedRow{"ideographic_space_first", "\u3000\u30003", 3},
        TypedRow{"full_width_exponent", "１ｅ３", 1000},
        TypedRow{"full_width_capital_exponent", "２Ｅ－１", 0.2},
        TypedRow{"full_width_comma_is_no_decimal_point", "１，５", 1},
        TypedRow{"chinese_numerals", "九十", 0}, TypedRow{"chinese_numerals_after_digit", "4十", 4},
        TypedRow{"ideographic_zero", "〇", 0}, TypedRow{"arabic_indic_digits", "٤٥", 0},
        TypedRow{"cut_off_wide_digit", "\xef\xbc", 0},
        TypedRow{"cut_off_after_digit", "7\xef\xbc", 7}),
    rowName<TypedRow>);

// Pasted text carries characters that show as a gap or as nothing: it reads as it is seen.
INSTANTIATE_TEST_SUITE_P(
    PastedText, LeadingNumberTest,
    ::testing::Values(TypedRow{"no_break_space_is_a_blank", "4\u00a05", 45},
                      TypedRow{"narrow_no_break_space_is_a_blank", "4\u202f5", 45},
                      TypedRow{"em_space_first", "\u20031\u20032", 12},
                      TypedRow{"space_between_exponent_and_digit", "1e\u20093", 1000},
                      TypedRow{"left_to_right_mark_between_digits", "4\u200e5", 45},
                      TypedRow{"zero_width_space_between_digits", "4\u200b5", 45},

                      TypedRow{"joiners_around_the_point", "1\u200c.\u200d5", 1.5},
                      TypedRow{"word_joiner_before_exponent", "2\u2060e2", 200},
                      TypedRow{"byte_order_mark_first", "\ufeff90", 90},
                      TypedRow{"isolate_around_the_number", "\u2066３０\u2069", 30}),
    rowName<TypedRow>);

// Pasted text whose digits may show in another order than they are stored in, or that its
// box may have cut short (32,767 characters, the box's limit), is refused: it cannot be read
// as it is shown.
INSTANTIATE_TEST_SUITE_P(
    PastedTextReadAsShown, LeadingNumberTest,
    ::testing::Values(
        TypedRow{"right_to_left_override_shows_09_as_90", "\u202e09", kRefused},
        TypedRow{"right_to_left_override_closed", "\u202e09\u202c", kRefused},
        TypedRow{"right_to_left_embedding", "\u202b9 0\u202c", kRefused},
        TypedRow{"right_to_left_isolate", "\u20679 0\u2069", kRefused},
        TypedRow{"right_to_left_mark_first", "\u200f9 0", kRefused},
        TypedRow{"arabic_letter_mark_after_sign", "-\u061c5", kRefused},
        TypedRow{"hebrew_letter_after_the_digits", "9 0\u05d0", kRefused},
        TypedRow{"arabic_indic_digit_after_a_digit", "4\u0665", kRefused},
        TypedRow{"right_to_left_text_without_a_number", "\u202e\u05e9\u05dc", 0},
        TypedRow{"left_to_right_override_shows_as_stored", "\u202d09", 9},
        TypedRow{"nine_then_hundred_thousand_blanks_then_zero", pasted("9", 100000, " ", "0"),
                 kRefused},
        TypedRow{"cut_at_the_box_limit", pasted("9", 32766, " "), kRefused},
        TypedRow{"one_below_the_box_limit", pasted("9", 32764, " ", "0"), 90},
        // U+1F600 takes two UTF-16 code units, as the box counts them: 1 + 2 x 16,383.
        TypedRow{"limit_counted_in_utf16", pasted("9", 16383, "\U0001f600"), kRefused}),
    rowName<TypedRow>);

// Control characters and bytes that are no UTF-8 still end the number, as they always did:
// what is neither seen as a gap nor invisible is not read past.
INSTANTIATE_TEST_SUITE_P(
    PastedTextThatEndsTheNumber, LeadingNumberTest,
    ::testing::Values(TypedRow{"nul_ends_it", std::string("12") + '\0' + "34", 12},
                      TypedRow{"carriage_return_ends_it", "3\r0", 3},
                      TypedRow{"next_line_ends_it", "3\u00850", 3},
                      TypedRow{"mark_cut_off_ends_it", "4\xe2\x80", 4},
                      TypedRow{"encoded_surrogate_ends_it", std::string("4\xed\xa0\x80") + "5", 4},
                      TypedRow{"overlong_space_ends_it", std::string("4\xc0\xa0") + "5", 4}),
    rowName<TypedRow>);

struct TicksRow {
    const char* name;
    double seconds;
    std::optional<std::int16_t> ticks;
};

class SecondsToTicksTest : public ::testing::TestWithParam<TicksRow> {};

TEST_P(SecondsToTicksTest, RoundsTiesToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(SecondsToTicks(GetParam().seconds), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, SecondsToTicksTest,
    ::testing::Values(TicksRow{"ninety", 90, 900}, TicksRow{"tie_to_odd_unchanged", 12.5, 125},
                      TicksRow{"tie_to_even_down", 1.25, 12},
                      TicksRow{"half_tick_to_zero", 0.05, 0}, TicksRow{"above_half_tick", 0.06, 1},
                      TicksRow{"below_half_tick", 0.04, 0}, TicksRow{"tie_to_even_up", 0.15, 2},
                      TicksRow{"negative", -5, -50}, TicksRow{"highest", 3276.7, 32767},
                      TicksRow{"rounded_to_highest", 3276.74, 32767},
                      TicksRow{"lowest", -3276.8, -32768},
                      TicksRow{"rounded_past_highest", 3276.75, std::nullopt},
                      TicksRow{"past_highest", 3276.8, std::nullopt},
                      TicksRow{"past_lowest", -3276.9, std::nullopt},
                      TicksRow{"thousand", 1e3, 10000}, TicksRow{"infinity", kInf, std::nullopt},
                      TicksRow{"negative_infinity", -kInf, std::nullopt},
                      TicksRow{"not_a_number", std::numeric_limits<double>::quiet_NaN(),
                               std::nullopt}),
    rowName<TicksRow>);

}  // namespace
}  // namespace drill
