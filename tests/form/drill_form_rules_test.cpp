// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the focus goes around the boxes, the timers' periods, and the end of the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "drill/key_codes.h"
#include "drill/texts.h"
#include "tests/form/drill_form_fixture.h"

namespace form::testing {
namespace {

// Each of the controller's operations lands on its own control in every face: the counters,
// the results, Start, the marks.
TEST_F(DrillFormTest, TheDrillsOperationsLandOnTheirControls) {
    start(kTypedSeconds, "0.2");  // two ticks
    EXPECT_FALSE(platform.enabled[ControlId::Command1]);
    tick();
    platform.texts[ControlId::Text1] = "n";  // as a box that kept what was typed
    press(expectedKey());
    EXPECT_TRUE(platform.isVisible(ControlId::Image1));
    EXPECT_FALSE(platform.isVisible(ControlId::Image2));
    EXPECT_EQ(platform.text(ControlId::Text1), "");
    press(kWrongKey);
    press(kWrongKey);
    EXPECT_TRUE(platform.isVisible(ControlId::Image2));
    tick();
    ASSERT_FALSE(form.isClockTimerEnabled());

    EXPECT_EQ(platform.text(ControlId::Label1), drill::LiveCorrectText(1));
    EXPECT_EQ(platform.text(ControlId::Label2), drill::LiveWrongText(2));
    EXPECT_EQ(platform.text(ControlId::Label3), drill::RemainingTimeText(0));
    EXPECT_EQ(platform.text(ControlId::Label4), drill::ResultCorrectText(1));
    EXPECT_EQ(platform.text(ControlId::Label5), drill::ResultWrongText(2));
    EXPECT_EQ(platform.text(ControlId::Label6), drill::ResultSpeedText(5));  // 1 key in 0.2 s
    EXPECT_EQ(platform.text(ControlId::Label7), drill::ResultTimeText(2));
    EXPECT_TRUE(platform.enabled[ControlId::Command1]);
}

// The time-over box takes the keyboard; a platform that gives it to nobody when the box
// closes would leave F12 with nowhere to go.
// Start has the focus when the window opens, so that Space or Enter starts a drill at once.
TEST_F(DrillFormTest, TheWindowOpensWithStartFocused) {
    EXPECT_EQ(platform.focused(), ControlId::Command1);
    EXPECT_EQ(press(kKeySpace), KeyOutcome::Used);
    EXPECT_TRUE(form.isClockTimerEnabled());
}

TEST_F(DrillFormTest, TheKeyBoxHasTheFocusAgainAfterTheTimeOverBox) {
    start(kTypedSeconds, "0.2");  // two ticks
    tick();
    tick();
    ASSERT_FALSE(form.isClockTimerEnabled());
    ASSERT_EQ(platform.boxes.size(), 2u);  // the length asked, then the time over
    EXPECT_EQ(platform.boxes.back().title, drill::kAppTitle);

    EXPECT_EQ(platform.focused(), ControlId::Text1);
    EXPECT_EQ(press(drill::kKeyF12), KeyOutcome::Used);
    ASSERT_EQ(platform.boxes.size(), 3u);
    EXPECT_EQ(platform.boxes.back().title, drill::kInfoTitle);
    EXPECT_EQ(platform.boxes.back().style, drill::MessageStyle::Information);
    EXPECT_EQ(platform.focused(), ControlId::Text1);
}

// The clock runs on under the information box, and its ticks, which hand the key box the
// focus, must not take the keyboard from the box.
TEST_F(DrillFormTest, TicksWhileABoxIsOpenTakeNoFocus) {
    start();
    tick();
    const std::int16_t before = session().remainingTicks;
    std::size_t focusRequestsInBox = 0;
    platform.whileBoxOpen = [&](const BoxCall&) {
        const std::size_t requests = platform.focusRequests.size();
        tick();
        tick();
        focusRequestsInBox = platform.focusRequests.size() - requests;
    };
    ASSERT_EQ(press(drill::kKeyF12), KeyOutcome::Used);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(session().remainingTicks, before - 2);  // the ticks came
    EXPECT_EQ(focusRequestsInBox, 0u);
    EXPECT_EQ(platform.focused(), ControlId::Text1);  // given back when the box closed
}

// The controller enables the mark timer at every judged key. Restarted each time, it would
// never fire while keys come faster than one a second and a mark would stay for good.
TEST_F(DrillFormTest, ARunningTimerKeepsItsPeriod) {
    start();
    tick();
    press(kWrongKey);
    press(kWrongKey);
    press(expectedKey());
    EXPECT_EQ(platform.timerStarts[TimerId::Timer2], 1);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(platform.timerStarts[TimerId::Timer1], 1);

    form.timerFired(TimerId::Timer2);  // the marks go, and the timer with them
    EXPECT_FALSE(platform.isVisible(ControlId::Image1));
    EXPECT_FALSE(platform.isVisible(ControlId::Image2));
    EXPECT_FALSE(platform.runningTimers.contains(TimerId::Timer2));
    press(kWrongKey);
    EXPECT_EQ(platform.timerStarts[TimerId::Timer2], 2);
}

enum class Ending { ExitClicked, CloseBox };
void PrintTo(Ending ending, std::ostream* out) {
    *out << (ending == Ending::ExitClicked ? "Exit clicked" : "close box");
}

class EndTest : public DrillFormTest, public ::testing::WithParamInterface<Ending> {
protected:
    void end() {
        if (GetParam() == Ending::ExitClicked) {
            form.clicked(ControlId::Command2);
        } else {
            form.closeRequested();
        }
    }
};

// After Exit or the close box the window's queued events (a tick, a key, a click) still
// come from the platform; none reaches the drill, and the timers stop.
TEST_P(EndTest, NothingReachesTheDrillAfterTheEnd) {
    start();
    tick();
    press(expectedKey());
    press(kWrongKey);
    ASSERT_EQ(platform.runningTimers.size(), 2u);
    const drill::DrillSession before = session();

    end();
    EXPECT_TRUE(form.ended());
    EXPECT_EQ(platform.closes, 1);
    EXPECT_TRUE(platform.runningTimers.empty());
    EXPECT_FALSE(form.isClockTimerEnabled());

    const std::vector<std::string> calls = platform.calls;
    form.timerFired(TimerId::Timer1);
    form.timerFired(TimerId::Timer2);
    EXPECT_EQ(form.keyDown(ControlId::Text1, {expectedKey(), 0, false}), KeyOutcome::Used);
    EXPECT_EQ(form.keyDown(ControlId::Text1, {drill::kKeyF12, 0, false}), KeyOutcome::Used);
    EXPECT_EQ(form.keyDown(ControlId::Command2, {drill::kKeyEnter, 0, false}), KeyOutcome::Used);
    form.clicked(ControlId::Command1);
    form.clicked(ControlId::Command2);
    form.closeRequested();
    EXPECT_EQ(platform.calls, calls);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(session().correctCount, before.correctCount);
    EXPECT_EQ(session().wrongCount, before.wrongCount);
    EXPECT_EQ(session().remainingTicks, before.remainingTicks);
    EXPECT_EQ(session().drillTicks, before.drillTicks);
}

INSTANTIATE_TEST_SUITE_P(EachEnding, EndTest,
                         ::testing::Values(Ending::ExitClicked, Ending::CloseBox),
                         [](const auto& info) {
                             return std::string(info.param == Ending::ExitClicked ? "ExitClicked"
                                                                                  : "CloseBox");
                         });

// Closed (by the window manager: the boxes are modal) while a box is open, the window does
// nothing more: the handler that ran the box finishes without starting the clock or holding
// the keys (the length asked), or writing the results, enabling Start or giving the focus back
// (the time over).
class CloseInsideABoxTest : public DrillFormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseInsideABoxTest, NothingHappensAfterTheCloseBox) {
    const bool inTimeOverBox = GetParam();
    platform.whileBoxOpen = [&](const BoxCall& box) {
        if (box.input != inTimeOverBox) form.closeRequested();
    };
    start(kTypedSeconds, "0.1");  // one tick
    tick();
    ASSERT_TRUE(form.ended());
    ASSERT_EQ(platform.boxes.size(), inTimeOverBox ? 2u : 1u);
    ASSERT_FALSE(platform.calls.empty());
    EXPECT_EQ(platform.calls.back(), "end");
    EXPECT_EQ(std::count(platform.calls.begin(), platform.calls.end(), "end"), 1);
    EXPECT_TRUE(platform.runningTimers.empty());
    EXPECT_FALSE(form.isClockTimerEnabled());
    EXPECT_FALSE(platform.focused().has_value());
}

INSTANTIATE_TEST_SUITE_P(EachBox, CloseInsideABoxTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "TimeOverBox" : "LengthBox");
});

}  // namespace
}  // namespace form::testing
