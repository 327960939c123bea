// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text typed into the duration box: the drill either starts with a length that fits,
// or stays idle with the out-of-range message. Never anything else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drill/drill_clock.h"
#include "drill/drill_controller.h"
#include "drill/drill_window.h"
#include "drill/number_rules.h"
#include "drill/random_source.h"
#include "drill/texts.h"

namespace {

class FuzzWindow : public drill::DrillWindow {
public:
    std::string answer;
    bool clockEnabled = false;
    bool startEnabled = true;
    int messageBoxes = 0;
    int prompts = 0;

    int comboListIndex() const override { return 6; }
    void setStartEnabled(bool e) override { startEnabled = e; }
    void focusKeyBox() override {}
    void setKeyBoxText(std::string_view) override {}
    void setLabelText(drill::Label, std::string_view) override {}
    bool isClockTimerEnabled() const override { return clockEnabled; }
    void setClockTimerEnabled(bool e) override { clockEnabled = e; }
    void setMarkTimerEnabled(bool) override {}
    void setCorrectMarkVisible(bool) override {}
    void setWrongMarkVisible(bool) override {}
    std::optional<std::string> loadMarkPictures() override { return std::nullopt; }
    void showPromptPicture(std::string_view) override { ++prompts; }
    void showMessageBox(std::string_view text, drill::MessageStyle, std::string_view) override {
        ++messageBoxes;
        if (text != drill::DurationOutOfRangeText()) __builtin_trap();
    }
    std::string showInputBox(std::string_view, std::string_view) override { return answer; }
    void endProgram() override { __builtin_trap(); }
};

class FixedClock : public drill::DrillClock {
public:
    double timeOfDay() const override { return 43200.5; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWindow window;
    window.answer.assign(reinterpret_cast<const char*>(data), size);
    FixedClock clock;
    drill::TimeSeededRandom random;
    drill::DrillController controller(window, clock, random, "stamp");
    controller.StartClick();

    const auto ticks = drill::SecondsToTicks(drill::LeadingNumber(window.answer));
    if (window.clockEnabled) {
        // Started: one prompt, a length of 1 to 32,767 ticks, as the text says.
        const auto& s = controller.session();
        if (window.messageBoxes != 0 || window.prompts != 1 || window.startEnabled)
            __builtin_trap();
        if (s.drillTicks < 1 || s.remainingTicks != s.drillTicks) __builtin_trap();
        if (!ticks || (*ticks > 0 && *ticks != s.drillTicks) ||
            (*ticks <= 0 && s.drillTicks != 600))
            __builtin_trap();
    } else {
        // Refused: the message, and the window left idle.
        if (ticks || window.messageBoxes != 1 || window.prompts != 0 || !window.startEnabled)
            __builtin_trap();
    }
    return 0;
}
