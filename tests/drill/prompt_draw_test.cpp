// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The draw through the real random source, with the clock scripted.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "drill/drill_controller.h"
#include "drill/prompt_table.h"
#include "drill/random_source.h"
#include "tests/support/fakes/recording_window.h"
#include "tests/support/fakes/scripted_sources.h"
#include "tests/support/prompt_entries.h"

namespace drill {
namespace {

// Chi-square statistic of the prompt counts against a uniform draw over the table.
double chiSquare(const std::vector<std::string>& prompts) {
    std::map<std::string, int> counts;
    for (const auto& name : prompts) ++counts[name];
    EXPECT_EQ(counts.size(), std::size_t{PromptTable::kSize});
    const double expected = static_cast<double>(prompts.size()) / PromptTable::kSize;
    double chi = 0;
    for (const auto& entry : testing::allPromptEntries()) {
        const double d = counts[std::string(entry.pictureName)] - expected;
        chi += d * d / expected;
    }
    return chi;
}

struct ClockScript {
    const char* name;
    double start;
    double step;  // seconds between draws
};

TEST(PromptDraw, IsUniformOverTheTableWhateverTheClockDoes) {
    // 105 degrees of freedom: the statistic passes 158 one time in a thousand.
    constexpr double kChiSquareLimit = 158.0;
    constexpr int kDraws = 106 * 400;
    const ClockScript scripts[] = {
        {"clock stands still", 45296.5, 0.0},
        {"clock ticks in 1/64 s, coarser than the draws", 0.0, 1.0 / 64 / 10},
        {"one draw every 100 ms", 36000.0, 0.1},
    };
    for (const ClockScript& script : scripts) {
        SCOPED_TRACE(script.name);
        testing::RecordingWindow window;
        testing::ScriptedClock clock;
        TimeSeededRandom random;
        DrillController controller(window, clock, random, "stamp");
        for (int i = 0; i < kDraws; ++i) {
            clock.now = script.start + script.step * i;
            controller.ChangeText();
        }
        ASSERT_EQ(window.prompts.size(), std::size_t{kDraws});
        EXPECT_LT(chiSquare(window.prompts), kChiSquareLimit);

        // Draws at the same clock reading still differ: repeats of the previous prompt
        // are as rare as chance makes them (1 in 106), not the rule.
        int repeats = 0;
        for (std::size_t i = 1; i < window.prompts.size(); ++i)
            repeats += window.prompts[i] == window.prompts[i - 1];
        EXPECT_LT(repeats, kDraws / 106 * 2);
    }
}

TEST(PromptDraw, ReseedingStirsRatherThanReplacesTheState) {
    TimeSeededRandom a, b;
    a.reseed(100.0);
    b.reseed(100.0);
    EXPECT_EQ(a.next(), b.next());  // same history, same number
    a.reseed(100.0);
    const double first = a.next();
    a.reseed(100.0);
    EXPECT_NE(a.next(), first);  // same seed again, yet a fresh number
    for (int i = 0; i < 1000; ++i) {
        const double r = a.next();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
}  // namespace drill
