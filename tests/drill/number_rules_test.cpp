// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/number_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace drill {
namespace {

TEST(CountText, KeepsAPlaceForTheSign) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, " 0"},         {12, " 12"},       {-3, "-3"},
        {32767, " 32767"}, {40000, " 40000"}, {2147483647, " 2147483647"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(CountText(n), text) << n;
}

TEST(RealText, FifteenSignificantDigitsInPlainDecimal) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {60.0, "60"},
        {599 / 10.0, "59.9"},
        {0.5, "0.5"},
        {1.234, "1.234"},
        {0.1, "0.1"},
        {125 / 10.0, "12.5"},
        {-0.5, "-0.5"},
        {-3276.8, "-3276.8"},
        {3276.7, "3276.7"},
        {0.017, "0.017"},
        {0.0005, "0.0005"},
        {1e-7, "0.0000001"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345678.0, "123456789012346000"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(RealText(x), text) << x;
}

TEST(RoundedSpeed, RoundsTheFifteenDigitDecimalHalfAwayFromZero) {
    const std::pair<double, double> cases[] = {
        {9 * 10.0 / 12000, 0.008},  // 0.0075 lies just below in binary; the decimal does not
        {10.0 / 600, 0.017},
        {90 * 10.0 / 600, 1.5},
        {0.0, 0.0},
        {1.23456, 1.235},
        {0.5, 0.5},
        {2.0, 2.0},
        {1.9996, 2.0},
        {9.9995, 10.0},
        {0.0004, 0.0},
        {0.0005, 0.001},
        {0.00049999, 0.0},
        {1.0005, 1.001},
        {-1.0005, -1.001},
        {327670.0 / 600, 546.117},
        {2.675, 2.675},
        {1e-20, 0.0},
    };
    for (const auto& [x, rounded] : cases) EXPECT_EQ(RoundedSpeed(x), rounded) << x;
    EXPECT_EQ(RealText(RoundedSpeed(2.0)), "2");
    EXPECT_EQ(RealText(RoundedSpeed(10.0 / 600)), "0.017");
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfTheText) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<std::string, double> cases[] = {
        {"", 0},
        {"   ", 0},
        {"90", 90},
        {" 9 0", 90},
        {"12.5", 12.5},
        {"1.25", 1.25},
        {".5", 0.5},
        {"-5", -5},
        {"+7", 7},
        {"- 5", -5},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1 e 3", 1000},
        {"2.5e-1", 0.25},
        {"1e", 1},
        {"1e+", 1},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e-400", 0},
        {"abc", 0},
        {"9abc", 9},
        {"12.5.6", 12.5},
        {".", 0},
        {"-", 0},
        {"-.5", -0.5},
        {"\t3\n0", 30},
        {"０９", 0},
        {"九十", 0},
        {"1,5", 1},
        {"0x10", 0},
        {"00012", 12},
        {"3276.7", 3276.7},
        {"0." + std::string(400, '0') + "1e50", 0},
        {std::string(400, '9'), inf},
        {"1e99999999999999999999", inf},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(LeadingNumber(text), value) << '"' << text.substr(0, 40) << '"';
    }
}

TEST(SecondsToTicks, RoundsTiesToEvenAndRefusesWhatDoesNotFit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::pair<double, std::optional<std::int16_t>> cases[] = {
        {90, 900},
        {12.5, 125},
        {1.25, 12},
        {0.05, 0},
        {0.06, 1},
        {0.04, 0},
        {0.15, 2},
        {-5, -50},
        {3276.7, 32767},
        {3276.74, 32767},
        {-3276.8, -32768},
        {3276.75, std::nullopt},
        {3276.8, std::nullopt},
        {-3276.9, std::nullopt},
        {1e3, 10000},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {nan, std::nullopt},
    };
    for (const auto& [seconds, ticks] : cases) EXPECT_EQ(SecondsToTicks(seconds), ticks) << seconds;
}

}  // namespace
}  // namespace drill
