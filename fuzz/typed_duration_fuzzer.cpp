// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text typed into the duration box: the drill either starts with a length that fits,
// or stays idle with the out-of-range message. Never anything else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drill/drill_controller.h"
#include "drill/number_rules.h"
#include "drill/random_source.h"
#include "drill/texts.h"
#include "tests/support/fakes/recording_window.h"
#include "tests/support/fakes/scripted_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    drill::testing::RecordingWindow window;
    window.listIndex = 6;  // "自訂…"
    window.inputAnswers.emplace_back(reinterpret_cast<const char*>(data), size);
    const std::string answer = window.inputAnswers.front();
    drill::testing::ScriptedClock clock;
    clock.now = 43200.5;
    drill::TimeSeededRandom random;
    drill::DrillController controller(window, clock, random, "stamp");
    controller.StartClick();

    const auto prompts = window.prompts.size();
    const auto boxes = window.messageBoxes.size();
    if (window.ended) __builtin_trap();
    const auto ticks = drill::SecondsToTicks(drill::LeadingNumber(answer));
    if (window.clockTimerEnabled) {
        // Started: one prompt, a length of 1 to 32,767 ticks, as the text says.
        const auto& s = controller.session();
        if (boxes != 0 || prompts != 1 || window.startEnabled) __builtin_trap();
        if (s.drillTicks < 1 || s.remainingTicks != s.drillTicks) __builtin_trap();
        if (!ticks || (*ticks > 0 && *ticks != s.drillTicks) ||
            (*ticks <= 0 && s.drillTicks != 600))
            __builtin_trap();
    } else {
        // Refused: the out-of-range message, and the window left idle.
        if (ticks || boxes != 1 || prompts != 0 || !window.startEnabled) __builtin_trap();
        if (window.messageBoxes.front().text != drill::DurationOutOfRangeText()) __builtin_trap();
    }
    return 0;
}
