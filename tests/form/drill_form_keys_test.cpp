// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What every key to the window does: which reach the drill from the key box, the hold after
// Start, Tab's walk, Enter and Space on the buttons, a box's keys, and what the platform does
// with each after.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drill/key_codes.h"
#include "drill/texts.h"
#include "tests/form/drill_form_fixture.h"

namespace form::testing {
namespace {

struct LoneKey {
    const char* name;
    std::int16_t code;
    std::int16_t shift;  // the modifier's own bit, as the platform reports it held
};

constexpr LoneKey kModifiersAndLocks[] = {
    {"Shift", 16, 1},        {"Ctrl", 17, 2},          {"Alt", 18, 4},
    {"Caps Lock", 20, 0},    {"Num Lock", 144, 0},     {"Scroll Lock", 145, 0},
    {"left Windows", 91, 0}, {"right Windows", 92, 0}, {"left Shift", 160, 1},
    {"right Shift", 161, 1}, {"left Ctrl", 162, 2},    {"right Ctrl", 163, 2},
    {"left Alt", 164, 4},    {"right Alt", 165, 4},
};

// A drill running, its first tick past: the key box has the keys.
class RunningDrillTest : public DrillFormTest {
protected:
    void SetUp() override {
        DrillFormTest::SetUp();
        start();
        tick();
        ASSERT_EQ(platform.focused(), ControlId::Text1);
    }
};

// Typing an upper-case letter (Shift, or Caps Lock on and off) sends the modifiers and locks
// down alone: none of them is an answer, and each goes on to the platform.
TEST_F(RunningDrillTest, ModifiersAndLocksAloneCountNothing) {
    for (const LoneKey& key : kModifiersAndLocks) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(press(key.code, key.shift), KeyOutcome::PassedOn);
        EXPECT_EQ(session().wrongCount, 0);
    }
    EXPECT_EQ(session().correctCount, 0);
    EXPECT_FALSE(platform.isVisible(ControlId::Image2));  // no wrong mark either

    // The letter itself counts, with Shift held or not.
    EXPECT_EQ(press(expectedKey(), 1), KeyOutcome::Used);
    EXPECT_EQ(press(expectedKey(), 0), KeyOutcome::Used);
    EXPECT_EQ(session().correctCount, 2);
}

// A held key counts once, however long the keyboard repeats it; a repeat whose first press
// the window never saw counts nothing either.
TEST_F(RunningDrillTest, RepeatsCountNothing) {
    EXPECT_EQ(press(kWrongKey), KeyOutcome::Used);
    EXPECT_EQ(press(kWrongKey, 0, true), KeyOutcome::Used);
    EXPECT_EQ(press(kWrongKey, 0, true), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 1);

    EXPECT_EQ(press(expectedKey(), 0, true), KeyOutcome::Used);
    EXPECT_EQ(session().correctCount, 0);
}

// While the clock runs Tab is a key like any other (a wrong one) and stays in the key box;
// outside a drill it walks the focus on, from the key box round to Start.
TEST_F(RunningDrillTest, TabIsJudgedWhileTheClockRunsAndWalksAfter) {
    EXPECT_EQ(press(kKeyTab), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 1);
    EXPECT_EQ(platform.focused(), ControlId::Text1);

    while (form.isClockTimerEnabled()) tick();
    ASSERT_EQ(platform.focused(), ControlId::Text1);
    EXPECT_EQ(press(kKeyTab), KeyOutcome::Used);
    EXPECT_EQ(platform.focused(), ControlId::Command1);
    EXPECT_EQ(session().wrongCount, 1);
}

// Alt with a key is the system's (Alt+F4 closes the window); the Menu key opens no menu over
// the key box and is a wrong key.
TEST_F(RunningDrillTest, AltKeysArePassedOnAndTheMenuKeyIsAWrongKey) {
    constexpr std::int16_t kF4 = 115;
    EXPECT_EQ(press(kF4, kAltBit), KeyOutcome::PassedOn);
    EXPECT_EQ(press(kWrongKey, kAltBit), KeyOutcome::PassedOn);

    const std::int32_t wrongBefore = session().wrongCount;
    EXPECT_EQ(press(kKeyMenu), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, wrongBefore + 1);
    EXPECT_TRUE(platform.isVisible(ControlId::Image2));
}

// The drill ends on time whatever the platform's timer does: a key that comes once the
// length has passed, before the last tick, is not judged and brings the end.
TEST_F(RunningDrillTest, AKeyAfterTheLengthHasPassedBringsTheEnd) {
    clock.monotonic += std::chrono::seconds(59) + std::chrono::milliseconds(800);
    EXPECT_EQ(press(expectedKey()), KeyOutcome::Used);  // inside the minute: judged
    ASSERT_EQ(session().correctCount, 1);
    ASSERT_TRUE(platform.boxes.empty());

    clock.monotonic += std::chrono::milliseconds(200);  // the minute is up; no tick came
    EXPECT_EQ(press(expectedKey()), KeyOutcome::Used);
    EXPECT_EQ(session().correctCount, 1);
    EXPECT_EQ(session().wrongCount, 0);
    EXPECT_FALSE(form.isClockTimerEnabled());
    ASSERT_EQ(platform.boxes.size(), 1U);
    EXPECT_EQ(platform.boxes.back().title, drill::kAppTitle);
    EXPECT_EQ(platform.text(ControlId::Label7), drill::ResultTimeText(600));
    EXPECT_EQ(platform.enabled[ControlId::Command1], true);
}

struct WalkCase {
    const char* name;
    ControlId from;
    bool backwards;
    bool drillRunning;  // Start is disabled
    ControlId to;
};
void PrintTo(const WalkCase& row, std::ostream* out) { *out << row.name; }

// Tab and Shift+Tab go round the focus order and wrap, past a disabled Start: the keyboard
// alone reaches every control again.
class WalkTest : public DrillFormTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkTest, TabWalksTheFocusOrderRound) {
    const WalkCase& row = GetParam();
    if (row.drillRunning) {
        start();
        tick();
    }
    platform.focusedControl = row.from;
    EXPECT_EQ(press(kKeyTab, row.backwards ? kShiftBit : 0), KeyOutcome::Used);
    EXPECT_EQ(platform.focused(), row.to);
    EXPECT_EQ(session().wrongCount, 0);
    // Ctrl+Tab is no walk.
    platform.focusedControl = row.from;
    if (row.from != ControlId::Text1) {
        EXPECT_EQ(press(kKeyTab, kCtrlBit), KeyOutcome::PassedOn);
        EXPECT_EQ(platform.focused(), row.from);
    }
}

constexpr WalkCase kWalks[] = {
    {"StartToExit", ControlId::Command1, false, false, ControlId::Command2},
    {"ExitToList", ControlId::Command2, false, false, ControlId::Combo1},
    {"ListToKeyBox", ControlId::Combo1, false, false, ControlId::Text1},
    {"KeyBoxWrapsToStart", ControlId::Text1, false, false, ControlId::Command1},
    {"StartBackWrapsToKeyBox", ControlId::Command1, true, false, ControlId::Text1},
    {"ListBackToExit", ControlId::Combo1, true, false, ControlId::Command2},
    {"ExitBackPastDisabledStart", ControlId::Command2, true, true, ControlId::Text1},
    {"ListToKeyBoxInADrill", ControlId::Combo1, false, true, ControlId::Text1},
};
INSTANTIATE_TEST_SUITE_P(EachStep, WalkTest, ::testing::ValuesIn(kWalks),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter and Space click a button on a fresh press only, and their release does not click it
// again; other keys are the platform's.
TEST_F(DrillFormTest, EnterAndSpaceClickAButtonOnAFreshPressOnly) {
    platform.focusedControl = ControlId::Command2;
    EXPECT_EQ(press(kKeyEnter, 0, true), KeyOutcome::Used);  // held from elsewhere
    EXPECT_EQ(release(kKeyEnter), KeyOutcome::Used);
    EXPECT_FALSE(form.ended());
    EXPECT_EQ(press(kKeyEnter, kAltBit), KeyOutcome::PassedOn);
    EXPECT_EQ(press(kWrongKey), KeyOutcome::PassedOn);
    EXPECT_FALSE(form.ended());

    platform.focusedControl = ControlId::Command1;
    platform.listIndexValue = kOneMinute;
    random.drawRows({39});
    EXPECT_EQ(press(kKeySpace), KeyOutcome::Used);
    EXPECT_TRUE(form.isClockTimerEnabled());
    EXPECT_EQ(release(kKeySpace), KeyOutcome::Used);

    tick();  // the hold is over
    platform.focusedControl = ControlId::Command2;
    EXPECT_EQ(press(kKeyEnter), KeyOutcome::Used);
    EXPECT_TRUE(form.ended());
}

// A box's keys are its own: the key that closed one does not reach the next box, nor the
// window, with its repeats or its release.
TEST_F(DrillFormTest, AKeyThatClosedABoxReachesNothingAfter) {
    std::vector<std::optional<KeyOutcome>> inRangeBox;
    platform.whileBoxOpen = [&](const BoxCall& box) {
        if (box.input) {
            EXPECT_EQ(form.boxKeyDown({kKeyEnter, 0, false}), KeyOutcome::PassedOn);
            return;  // the Enter closes it, and the range message opens
        }
        inRangeBox.emplace_back(form.boxKeyDown({kKeyEnter, 0, true}));  // its character
        inRangeBox.emplace_back(form.boxKeyUp(kKeyEnter));
        inRangeBox.emplace_back(form.boxKeyDown({kKeyEnter, 0, false}));  // a fresh press
    };
    start(kTypedSeconds, "99999");
    ASSERT_EQ(platform.boxes.size(), 2U);
    EXPECT_EQ(inRangeBox, (std::vector<std::optional<KeyOutcome>>{
                              KeyOutcome::Used, KeyOutcome::Used, KeyOutcome::PassedOn}));
    // The fresh Enter closed the range box; its release comes to Start.
    platform.focusedControl = ControlId::Command1;
    EXPECT_EQ(release(kKeyEnter), KeyOutcome::Used);
    EXPECT_FALSE(form.isClockTimerEnabled());
}

struct StartCase {
    const char* name;
    int listIndex;
    const char* typed;  // the input box's answer, for the typed item
    bool drillStarts;
};
// Named in a failure's message by its row.
void PrintTo(const StartCase& row, std::ostream* out) { *out << row.name; }

// Start disables itself and the focus moves on to Exit: from the click to the first tick no
// key reaches the window, or a second Enter would click Exit. A key held across the first
// tick counts nothing until it is pressed afresh. A Start that starts no drill (a typed length
// too long) holds nothing.
class HoldTest : public DrillFormTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HoldTest, KeysAreHeldFromStartToTheFirstTick) {
    start(GetParam().listIndex, GetParam().typed);
    ASSERT_EQ(form.isClockTimerEnabled(), GetParam().drillStarts);
    if (!GetParam().drillStarts) {
        ASSERT_EQ(platform.boxes.back().text, drill::DurationOutOfRangeText());
        platform.focusedControl = ControlId::Command2;
        EXPECT_EQ(press(kKeyEnter), KeyOutcome::Used);
        EXPECT_TRUE(form.ended());
        return;
    }
    // Even the right key, and even in the key box, waits; Enter on Exit clicks nothing.
    platform.focusedControl = ControlId::Text1;
    EXPECT_EQ(press(expectedKey()), KeyOutcome::Used);
    EXPECT_EQ(press(kKeyTab), KeyOutcome::Used);
    EXPECT_EQ(platform.focused(), ControlId::Text1);
    platform.focusedControl = ControlId::Command2;
    EXPECT_EQ(press(kKeyEnter), KeyOutcome::Used);
    EXPECT_EQ(release(kKeyEnter), KeyOutcome::Used);
    EXPECT_EQ(press(kKeySpace), KeyOutcome::Used);
    EXPECT_FALSE(form.ended());
    EXPECT_EQ(session().correctCount, 0);
    EXPECT_EQ(session().wrongCount, 0);

    // The first tick hands the keyboard to the key box, closing any open drop-down.
    tick();
    EXPECT_EQ(platform.focused(), ControlId::Text1);
    EXPECT_GT(platform.popupClosings, 0);
    // Space, held since the hold, repeats and comes up: nothing.
    EXPECT_EQ(press(kKeySpace, 0, true), KeyOutcome::Used);
    EXPECT_EQ(release(kKeySpace), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 0);
    EXPECT_EQ(press(expectedKey()), KeyOutcome::Used);
    EXPECT_EQ(session().correctCount, 1);
}

constexpr StartCase kStarts[] = {
    {"OneMinute", kOneMinute, "", true},
    {"TypedSeconds", kTypedSeconds, "30", true},
    // A cancelled box starts the drill of a minute.
    {"TypedBoxCancelled", kTypedSeconds, "", true},
    {"TypedTooLong", kTypedSeconds, "99999", false},
};
INSTANTIATE_TEST_SUITE_P(EachStart, HoldTest, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace form::testing
