// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form driven by the real drill controller on a recording platform: the marks in a
// picture folder of its own, the prompts drawn from a script.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "drill/drill_controller.h"
#include "drill/mark_pictures.h"
#include "drill/prompt_table.h"
#include "form/drill_form.h"
#include "tests/form/picture_folder.h"
#include "tests/support/fakes/recording_platform.h"
#include "tests/support/fakes/scripted_sources.h"

namespace form::testing {

// The list's items: the first a minute, the last asks for a number of seconds.
inline constexpr int kOneMinute = 0;
inline constexpr int kTypedSeconds = 6;
// No prompt answers to it: every prompt's key is a letter from A to Y.
inline constexpr std::int16_t kWrongKey = 'Z';

class DrillFormTest : public ::testing::Test {
protected:
    PictureFolder pictures;
    RecordingPlatform platform;
    drill::testing::ScriptedClock clock;
    drill::testing::ScriptedRandom random;
    DrillForm form{platform, PictureFiles({pictures.path()})};
    drill::DrillController controller{form, clock, random, "2026/12/13 18:00:00"};

    void SetUp() override {
        pictures.put(drill::kCorrectMarkPicture, 0xff00ff00);
        pictures.put(drill::kIncorrectMarkPicture, 0xffff0000);
        form.connect(controller);
        platform.onClick = [this](ControlId button) { form.clicked(button); };
        form.load();
        ASSERT_FALSE(form.ended());
    }

    const drill::DrillSession& session() const { return controller.session(); }

    // Clicks Start with the item chosen, the input box answered with `typed`; the first
    // prompt is row `row` of the prompt table.
    void start(int listIndex = kOneMinute, const std::string& typed = {}, int row = 39) {
        platform.listIndexValue = listIndex;
        if (listIndex == kTypedSeconds) platform.inputAnswers.push_back(typed);
        random.drawRows({row});
        form.clicked(ControlId::Command1);
    }
    // A period of the drill clock, delivered as the platform would: only while it runs.
    void tick() {
        if (!platform.runningTimers.contains(TimerId::Timer1)) return;
        clock.monotonic += drill::kTick;  // the tick comes a period after the last
        form.timerFired(TimerId::Timer1);
    }
    // A key typed: it goes to the control with the focus. Nothing when no control has it.
    std::optional<KeyOutcome> press(std::int16_t code, std::int16_t shift = 0,
                                    bool repeat = false) {
        if (!platform.focused()) return std::nullopt;
        return form.keyDown(*platform.focused(), {code, shift, repeat});
    }
    std::optional<KeyOutcome> release(std::int16_t code) {
        if (!platform.focused()) return std::nullopt;
        return form.keyUp(*platform.focused(), code);
    }
    std::int16_t expectedKey() const { return session().expectedKey; }
};

}  // namespace form::testing
