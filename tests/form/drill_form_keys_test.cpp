// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Which keys reach the drill from the key box, and what the platform does with them after.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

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

// A key held down counts once, however long the keyboard repeats it.
TEST_F(RunningDrillTest, RepeatsCountNothing) {
    const std::int16_t answer = expectedKey();
    EXPECT_EQ(press(kWrongKey, 0, true), KeyOutcome::Used);
    EXPECT_EQ(press(answer, 0, true), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 0);
    EXPECT_EQ(session().correctCount, 0);

    EXPECT_EQ(press(kWrongKey), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 1);
}

// While the clock runs Tab is a key like any other (a wrong one) and stays in the key box;
// outside a drill it moves the focus on, so that the keyboard reaches Start again.
TEST_F(RunningDrillTest, TabIsJudgedWhileTheClockRunsAndPassedOnAfter) {
    EXPECT_EQ(press(kKeyTab), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, 1);

    while (form.isClockTimerEnabled()) tick();
    ASSERT_EQ(platform.focused(), ControlId::Text1);
    EXPECT_EQ(press(kKeyTab), KeyOutcome::PassedOn);
}

// Alt with a key is the system's (Alt+F4 closes the window); the Menu key opens no menu over
// the key box and is a wrong key.
TEST_F(RunningDrillTest, AltKeysArePassedOnAndTheMenuKeyIsAWrongKey) {
    constexpr std::int16_t kF4 = 115;
    EXPECT_EQ(press(kF4, 4), KeyOutcome::PassedOn);
    EXPECT_EQ(press(kWrongKey, 4), KeyOutcome::PassedOn);

    const std::int32_t wrongBefore = session().wrongCount;
    EXPECT_EQ(press(kKeyMenu), KeyOutcome::Used);
    EXPECT_EQ(session().wrongCount, wrongBefore + 1);
    EXPECT_TRUE(platform.isVisible(ControlId::Image2));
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
// key reaches the window, or a second Enter would click Exit. A Start that starts no drill
// (a typed length too long) holds nothing.
class HoldTest : public DrillFormTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(HoldTest, KeysAreHeldFromStartToTheFirstTick) {
    start(GetParam().listIndex, GetParam().typed);
    ASSERT_EQ(form.isClockTimerEnabled(), GetParam().drillStarts);
    EXPECT_EQ(form.holdsKeys(), GetParam().drillStarts);
    if (!GetParam().drillStarts) {
        ASSERT_EQ(platform.boxes.back().text, drill::DurationOutOfRangeText());
        platform.focusedControl = ControlId::Text1;  // the learner clicks the key box
        EXPECT_EQ(press(kKeyTab), KeyOutcome::PassedOn);
        return;
    }
    // Even the right key, and even in the key box, waits.
    platform.focusedControl = ControlId::Text1;
    EXPECT_EQ(press(expectedKey()), KeyOutcome::Used);
    EXPECT_EQ(press(kKeyTab), KeyOutcome::Used);
    EXPECT_EQ(session().correctCount, 0);
    EXPECT_EQ(session().wrongCount, 0);
    platform.focusedControl = ControlId::Command2;

    // The first tick hands the keyboard to the key box, closing any open drop-down.
    tick();
    EXPECT_FALSE(form.holdsKeys());
    EXPECT_EQ(platform.focused(), ControlId::Text1);
    EXPECT_GT(platform.popupClosings, 0);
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
