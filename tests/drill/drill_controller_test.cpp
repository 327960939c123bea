// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>

#include "drill/key_codes.h"
#include "drill/number_rules.h"
#include "drill/prompt_table.h"
#include "drill/random_source.h"
#include "drill/texts.h"
#include "tests/support/fakes/recording_window.h"
#include "tests/support/fakes/scripted_sources.h"

namespace drill {
namespace {

using testing::RecordingWindow;
using testing::ScriptedClock;
using testing::ScriptedRandom;

// Each test gets its own recording window, scripted clock and scripted random source, all wired
// into one controller. The tests set the window's inputs (list index, queued answers, key box
// text) and then inspect what the controller wrote back: marks, labels, prompts and boxes.
class DrillControllerTest : public ::testing::Test {
protected:
    RecordingWindow window;
    // Its now value is what each draw is seeded with. Its monotonic time is what the drill's
    // length is measured against.
    ScriptedClock clock;
    // Hands back queued rows and values for the draws and records every seed it is given.
    ScriptedRandom random;
    // The stamp string is what the F12 information box quotes back.
    DrillController controller{window, clock, random, "2026/12/12 21:43:36"};

    // WindowLoad runs before every test body, so each test starts with the marks hidden and no
    // drill running.
    void SetUp() override { controller.WindowLoad(); }

    // Starts a drill whose first prompt is row `row` of the prompt table.
    void start(int listIndex = 0, int row = 39) {
        // The list index picks the drill length; 0 is one minute, as ListIndexGivesTheDrillLength
        // shows.
        window.listIndex = listIndex;
        random.queueRow(row);
        controller.StartClick();
    }
    // One period of Timer1, on time.
    void tick(std::chrono::nanoseconds after = kTick) {
        // The clock moves before the handler runs, so the controller sees the elapsed time. A gap
        // other than kTick lets TickTimesTest deliver late or early ticks.
        clock.monotonic += after;
        controller.ClockTick();
    }
    // Stops as soon as the controller turns the clock timer off, so asking for more ticks than
    // remain delivers only those up to the drill's end.
    void ticks(int n) {
        for (int i = 0; i < n && window.clockTimerEnabled; ++i) tick();
    }
    // The key code the current prompt wants: the upper-case letter, such as 'N' for n1.
    std::int16_t expected() const { return controller.session().expectedKey; }
};

TEST_F(DrillControllerTest, WindowLoadHidesTheMarks) {
    EXPECT_FALSE(window.correctMarkVisible);
    EXPECT_FALSE(window.wrongMarkVisible);
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_FALSE(window.ended);
}

// With markProblem set, WindowLoad cannot load its marks. It shows that text in a critical box and
// ends the program.
TEST(DrillControllerLoad, MissingMarksEndTheProgramWithAMessage) {
    RecordingWindow window;
    ScriptedClock clock;
    ScriptedRandom random;
    window.markProblem = "找不到 correct.bmp";
    DrillController controller(window, clock, random, "stamp");
    controller.WindowLoad();
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text, "找不到 correct.bmp");
    EXPECT_EQ(window.messageBoxes[0].style, MessageStyle::Critical);
    EXPECT_TRUE(window.ended);
}

TEST_F(DrillControllerTest, ListIndexGivesTheDrillLength) {
    // Indexes 0 to 5 give lengths in ticks of a tenth of a second, 600 being 60 s and 18000 being
    // 30 minutes. Indexes -1 and 7, outside the list, fall back to one minute. Index 6 asks for a
    // typed length and is tested apart.
    const std::map<int, int> lengths{{-1, 600}, {0, 600},   {1, 3000},  {2, 6000},
                                     {3, 9000}, {4, 12000}, {5, 18000}, {7, 600}};
    for (const auto& [index, ticks] : lengths) {
        SCOPED_TRACE(index);
        window.clockTimerEnabled = false;
        start(index);
        EXPECT_EQ(controller.session().drillTicks, ticks);
        EXPECT_EQ(controller.session().remainingTicks, ticks);
        // Only index 6 opens the input box.
        EXPECT_TRUE(window.inputBoxes.empty());
    }
    window.clockTimerEnabled = false;
    start(-1);
    // One tick on time takes a tenth of a second off the 60 s shown.
    tick();
    EXPECT_EQ(window.label(Label::Label3), "時間尚餘 : 59.9 秒");
}

// Rows print as their names, in failure messages and in the test list.
template <typename Row>
requires requires(const Row& row) { row.name; }
// GoogleTest picks this up for the parameter structs below, which carry a name, and prints that
// name instead of the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

struct TypedDuration {
    const char* name;
    std::string answer;
    // Otherwise, the drill length in ticks, ten for each typed second.
    int ticks;  // 0: refused with the out-of-range message
};

// Each answer typed into the custom-duration box, in a window and controller of its own.
class TypedDurationTest : public ::testing::TestWithParam<TypedDuration> {
protected:
    RecordingWindow window;
    ScriptedClock clock;
    ScriptedRandom random;
    DrillController controller{window, clock, random, "stamp"};
};

TEST_P(TypedDurationTest, GivesTheDrillLengthOrRefusesIt) {
    window.listIndex = 6;
    window.inputAnswers.push_back(GetParam().answer);
    controller.StartClick();
    ASSERT_EQ(window.inputBoxes.size(), 1u);
    EXPECT_EQ(window.inputBoxes[0].first, "請輸入時間單位 (秒)：");
    EXPECT_EQ(window.inputBoxes[0].second, "請輸入時間");
    // A refused answer leaves the program idle: no timer, Start still enabled, no prompt, and the
    // program not ended.
    if (GetParam().ticks == 0) {
        ASSERT_EQ(window.messageBoxes.size(), 1u);
        EXPECT_EQ(window.messageBoxes[0].text, DurationOutOfRangeText());
        EXPECT_EQ(window.messageBoxes[0].title, "Cangjie Drill");
        EXPECT_FALSE(window.clockTimerEnabled);
        EXPECT_TRUE(window.startEnabled);
        EXPECT_TRUE(window.prompts.empty());
        EXPECT_FALSE(window.ended);
    } else {
        EXPECT_TRUE(window.messageBoxes.empty());
        EXPECT_EQ(controller.session().drillTicks, GetParam().ticks);
        EXPECT_EQ(controller.session().remainingTicks, GetParam().ticks);
        EXPECT_TRUE(window.clockTimerEnabled);
        EXPECT_FALSE(window.startEnabled);
        EXPECT_EQ(window.prompts.size(), 1u);
    }
}

// The case names become test names, so each must be unique within its suite and made only of
// letters, digits and underscores.
std::string typedDurationName(const ::testing::TestParamInfo<TypedDuration>& info) {
    return info.param.name;
}

// Seconds become tenths, and half a tick goes to the even tick. "1.25" is 12.5 ticks and gives 12.
// "3276.75" is 32767.5 and goes to 32768, past the highest 32767, so it is refused. A result of
// zero or below, or no number at all, gives the one-minute default, as "0.05", "-5" and "abc"
// show. Reading stops where the number stops, so "9abc" is 9 s and "12,5" is 12 s.
INSTANTIATE_TEST_SUITE_P(
    Ascii, TypedDurationTest,
    ::testing::Values(
        TypedDuration{"ninety", "90", 900}, TypedDuration{"empty", "", 600},
        TypedDuration{"blanks", "   ", 600}, TypedDuration{"letters", "abc", 600},
        TypedDuration{"zero", "0", 600}, TypedDuration{"negative", "-5", 600},
        TypedDuration{"lowest_ticks", "-3276.8", 600}, TypedDuration{"decimal", "12.5", 125},
        TypedDuration{"tie_to_even", "1.25", 12},
        TypedDuration{"blanks_between_digits", " 9 0", 900},
        TypedDuration{"no_integer_part", ".5", 5}, TypedDuration{"below_half_a_tick", "0.04", 600},
        TypedDuration{"half_a_tick_to_even_zero", "0.05", 600},
        TypedDuration{"above_half_a_tick", "0.06", 1},
        TypedDuration{"digits_then_letters", "9abc", 90}, TypedDuration{"highest", "3276.7", 32767},
        TypedDuration{"rounded_to_highest", "3276.74", 32767},
        TypedDuration{"rounded_past_highest", "3276.75", 0},
        TypedDuration{"past_highest", "3276.8", 0}, TypedDuration{"past_lowest", "-3276.9", 0},
        TypedDuration{"exponent", "1e3", 10000}, TypedDuration{"overflowing_exponent", "1e400", 0},
        TypedDuration{"negative_overflowing_exponent", "-1e400", 0},
        TypedDuration{"hundred_thousand_nines", std::string(100000, '9'), 0},
        // Longer than the box holds: the box cut it, or a face without that limit sent it.
        TypedDuration{"hundred_thousand_blanks_then_three", std::string(100000, ' ') + "3", 0},
        TypedDuration{"nine_blanks_cut_at_the_box_limit", std::string("9").append(32766, ' '), 0},
        TypedDuration{"right_to_left_override_shows_09_as_90", "\u202e09", 0},
        TypedDuration{"control_characters_first",
                      "\x01\x02"
                      "5",
                      600},
        TypedDuration{"delete_after", "5\x7f", 50}, TypedDuration{"plus", "+90", 900},
        TypedDuration{"negative_zero", "-0", 600}, TypedDuration{"tiny_exponent", "1e-5", 600},
        TypedDuration{"decimal_exponent", "1.5e1", 150}, TypedDuration{"nan", "NaN", 600},
        TypedDuration{"inf", "inf", 600}, TypedDuration{"hex", "0x10", 600},
        TypedDuration{"comma", "12,5", 120}, TypedDuration{"tab_newline", "\t\n", 600},
        TypedDuration{"carriage_return_first", "\r5", 600},
        TypedDuration{"four_hundred_zeros", "1" + std::string(400, '0'), 0}),
    typedDurationName);

// What the box receives with a Chinese input method on.
INSTANTIATE_TEST_SUITE_P(
    InputMethodForms, TypedDurationTest,
    ::testing::Values(TypedDuration{"full_width_45", "４５", 450},
                      TypedDuration{"full_width_12", "１２", 120},
                      TypedDuration{"full_width_5", "５", 50},
                      TypedDuration{"ideographic_full_stop", "１２。５", 125},
                      TypedDuration{"full_width_full_stop_tie_to_even", "１．２５", 12},
                      TypedDuration{"ideographic_spaces", "\u3000９\u3000０", 900},
                      TypedDuration{"full_width_minus", "－５", 600},
                      TypedDuration{"full_width_past_highest", "３２７６．８", 0},
                      TypedDuration{"chinese_numeral", "十", 600},
                      TypedDuration{"chinese_numerals_with_unit", "四十五秒", 600}),
    typedDurationName);

// A cancelled box returns empty text, which reads like the "empty" case above.
TEST_F(DrillControllerTest, CancelledInputBoxGivesOneMinute) {
    window.listIndex = 6;  // no answer queued: the box returns the empty text
    controller.StartClick();
    EXPECT_EQ(controller.session().drillTicks, 600);
}

// The first drill runs to its end, so the second start finds results and live counters it must
// leave alone.
TEST_F(DrillControllerTest, StartResetsTheCountersAndDrawsAPrompt) {
    start(0);
    controller.KeyBoxKeyDown(expected(), 0);
    controller.KeyBoxKeyDown(kKeyEscape, 0);
    ticks(600);
    ASSERT_FALSE(window.clockTimerEnabled);
    const std::string oldResult = window.label(Label::Label4);
    const std::string oldLive = window.label(Label::Label1);

    // The start reseeds the random source from clock.now, as the last check on random.seeds shows.
    clock.now = 45296.25;
    start(1, 101);
    EXPECT_TRUE(window.clockTimerEnabled);
    EXPECT_FALSE(window.startEnabled);
    EXPECT_EQ(controller.session().correctCount, 0);
    EXPECT_EQ(controller.session().wrongCount, 0);
    EXPECT_EQ(window.prompts.back(), "s");
    // 83 is 'S', the key of the "s" prompt drawn from row 101.
    EXPECT_EQ(expected(), 83);
    EXPECT_EQ(random.seeds.back(), 45296.25);
    // Labels wait for the first tick, results for the end of the drill.
    EXPECT_EQ(window.label(Label::Label1), oldLive);
    EXPECT_EQ(window.label(Label::Label4), oldResult);
}

// A random value in [0, 1) picks a row of the table in order: 1/106 is one row on from 0, and
// 82/106 lands on "a". No start is made here, so ChangeText draws outside a drill too.
TEST_F(DrillControllerTest, DrawMapsTheRandomNumberOntoTheTable) {
    const std::pair<double, const char*> draws[] = {
        {0.0, "a1"}, {1.0 / 106, "a2"}, {0.5, "p5"}, {0.9999999, "y"}, {82.0 / 106, "a"}};
    for (const auto& [r, name] : draws) {
        random.values.push_back(r);
        controller.ChangeText();
        EXPECT_EQ(window.prompts.back(), name) << r;
        // Each picture's key is the upper-case form of the first letter of its name.
        EXPECT_EQ(expected(), name[0] - 'a' + 'A');
    }
    // Re-seeded from the clock before every draw.
    EXPECT_EQ(random.seeds.size(), 5u);
}

TEST_F(DrillControllerTest, CorrectWrongAndEscape) {
    start(0, 39);  // n1, key N
    ASSERT_EQ(expected(), 'N');
    // Text in the key box, which every judged key clears.
    window.keyBoxText = "n";

    controller.KeyBoxKeyDown('A', 0);  // wrong: keeps the picture
    EXPECT_EQ(controller.session().wrongCount, 1);
    EXPECT_TRUE(window.wrongMarkVisible);
    EXPECT_TRUE(window.markTimerEnabled);
    EXPECT_EQ(window.prompts.size(), 1u);
    EXPECT_EQ(expected(), 'N');
    EXPECT_EQ(window.keyBoxText, "");

    random.queueRow(83);               // a
    controller.KeyBoxKeyDown('N', 1);  // right key, Shift held: still correct
    EXPECT_EQ(controller.session().correctCount, 1);
    EXPECT_TRUE(window.correctMarkVisible);
    EXPECT_EQ(window.prompts.back(), "a");

    // Row 106, drawn after the Esc, is the same "y" that the highest value, 0.9999999, gives
    // above.
    random.queueRow(106);
    window.markTimerEnabled = false;
    window.correctMarkVisible = window.wrongMarkVisible = false;
    controller.KeyBoxKeyDown(kKeyEscape, 0);  // skip: two errors, no mark
    EXPECT_EQ(controller.session().wrongCount, 3);
    EXPECT_FALSE(window.correctMarkVisible);
    EXPECT_FALSE(window.wrongMarkVisible);
    EXPECT_FALSE(window.markTimerEnabled);
    EXPECT_EQ(window.prompts.back(), "y");

    // Counters are only shown by the next tick.
    EXPECT_EQ(window.label(Label::Label1), "");
    tick();
    EXPECT_EQ(window.label(Label::Label1), "正確 :  1");
    EXPECT_EQ(window.label(Label::Label2), "錯誤 :  3");
}

// Any key code but the expected one counts as one error and keeps the picture. That includes codes
// no real key sends, such as 0, -1 and 32767.
TEST_F(DrillControllerTest, EveryOtherKeyIsWrongDuringADrill) {
    start(0, 83);  // a
    const std::int16_t keys[] = {'X', 'Z', '0', '9', 13, 32, 37, 40, 8, 9, 112, 0, -1, 32767};
    for (const std::int16_t key : keys) controller.KeyBoxKeyDown(key, 0);
    EXPECT_EQ(controller.session().wrongCount, static_cast<int>(std::size(keys)));
    EXPECT_EQ(controller.session().correctCount, 0);
    EXPECT_EQ(window.prompts.size(), 1u);
}

// Outside a drill these keys are ignored, and even the key box text stays as it was.
TEST_F(DrillControllerTest, KeysWhileIdleChangeNothing) {
    window.keyBoxText = "q";
    controller.KeyBoxKeyDown('A', 0);
    controller.KeyBoxKeyDown(kKeyEscape, 0);
    EXPECT_EQ(window.keyBoxText, "q");
    EXPECT_TRUE(window.prompts.empty());
    EXPECT_TRUE(window.messageBoxes.empty());
    EXPECT_EQ(controller.session().wrongCount, 0);
}

// F12 opens the information box with the constructor's stamp, whether or not a drill runs. Inside
// a drill it is also judged, as a wrong key.
TEST_F(DrillControllerTest, F12ShowsTheInformationBoxThenCountsAsWrongInADrill) {
    controller.KeyBoxKeyDown(kKeyF12, 0);
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text,
              "Program Last Modified at 2026/12/12 21:43:36 by the Cangjie Drill developers");
    EXPECT_EQ(window.messageBoxes[0].title, "Information");
    EXPECT_EQ(window.messageBoxes[0].style, MessageStyle::Information);

    start(0);
    controller.KeyBoxKeyDown(kKeyF12, 0);
    EXPECT_EQ(window.messageBoxes.size(), 2u);
    EXPECT_EQ(controller.session().wrongCount, 1);
    EXPECT_TRUE(window.wrongMarkVisible);
}

// After 599 ticks, one tick of the drill is left. It arrives from inside the F12 box, so the drill
// has already ended when the key would be judged, and no error is counted.
TEST_F(DrillControllerTest, DrillEndingWhileTheInformationBoxIsOpenDoesNotJudgeF12) {
    start(0);
    ticks(599);
    // The last tick arrives while the F12 box's own event loop runs.
    window.whileMessageBoxOpen = [this](const testing::MessageBoxCall& box) {
        if (box.title == "Information") tick();
    };
    controller.KeyBoxKeyDown(kKeyF12, 0);
    EXPECT_FALSE(window.clockTimerEnabled);
    EXPECT_EQ(controller.session().wrongCount, 0);
    ASSERT_EQ(window.messageBoxes.size(), 2u);
    // The second box is the time-over box that the last tick opened.
    EXPECT_EQ(window.messageBoxes[1].title, "Cangjie Drill");
    EXPECT_EQ(window.label(Label::Label5), "錯誤字數： 0");
}

// Ninety correct keys, then an Esc for two errors and two wrong Q keys, make 4 errors. The speed
// is 90 correct keys over 60 s, 1.5 a second.
TEST_F(DrillControllerTest, TickGivesFocusCountsDownAndEndsTheDrill) {
    start(0, 39);
    for (int i = 0; i < 90; ++i) {
        random.queueRow(39);
        controller.KeyBoxKeyDown(expected(), 0);
    }
    controller.KeyBoxKeyDown(kKeyEscape, 0);
    controller.KeyBoxKeyDown('Q', 0);
    controller.KeyBoxKeyDown('Q', 0);

    // Results are written only once the time-over box has been closed.
    std::string labelWhileOpen = "unset";
    // This runs inside the time-over box. The timer is already off and Start still disabled, and
    // no result label has been written yet.
    window.whileMessageBoxOpen = [&](const testing::MessageBoxCall&) {
        labelWhileOpen = window.label(Label::Label4);
        EXPECT_FALSE(window.clockTimerEnabled);
        EXPECT_FALSE(window.startEnabled);
    };
    ticks(599);
    EXPECT_TRUE(window.clockTimerEnabled);
    // The controller asks for the key box focus once per tick while the drill runs.
    EXPECT_EQ(window.focusRequests, 599);
    EXPECT_EQ(window.label(Label::Label3), "時間尚餘 : 0.1 秒");
    tick();

    EXPECT_EQ(labelWhileOpen, "");
    EXPECT_FALSE(window.clockTimerEnabled);
    EXPECT_TRUE(window.startEnabled);
    ASSERT_EQ(window.messageBoxes.size(), 1u);
    EXPECT_EQ(window.messageBoxes[0].text,
              "---------- TIME OVER ----------\r\n\r\n正確 :  90\r\n\r\n錯誤 :  4\r\n\r\n"
              "速度 : 1.5 字每秒");
    EXPECT_EQ(window.messageBoxes[0].title, "Cangjie Drill");
    EXPECT_EQ(window.messageBoxes[0].style, MessageStyle::Plain);
    EXPECT_EQ(window.label(Label::Label3), "時間尚餘 : 0 秒");
    EXPECT_EQ(window.label(Label::Label4), "正確字數： 90");
    EXPECT_EQ(window.label(Label::Label5), "錯誤字數： 4");
    EXPECT_EQ(window.label(Label::Label6), "平均速度：1.5 字每秒");
    EXPECT_EQ(window.label(Label::Label7), "使用時間：60 秒");

    // A late tick after time over changes nothing.
    tick();
    // The count stays at zero and no second time-over box opens.
    EXPECT_EQ(controller.session().remainingTicks, 0);
    EXPECT_EQ(window.messageBoxes.size(), 1u);
}

struct TickTimes {
    const char* name;
    std::vector<int> gapsMs;   // between ticks, repeated as long as the drill runs
    // For example, 100 ticks at 100 ms gaps, or 112 early ticks at 90 ms, since 111 × 90 ms is
    // 9,990 ms, short of 10 s.
    int ticksToTheEnd;         // the tick that ends the 10 s drill
    const char* lastLiveTime;  // Label3 at the tick before it; nullptr: no tick before it
    // False where the clock moves more or less than a tick between ticks, so the countdown drops
    // by more or less than one.
    bool stepsOfOneTenth;      // each tick takes exactly one tenth off Label3
};

// A typed 10 s drill whose ticks come at the given times: it lasts the 10 s on the clock,
// whatever the event loop delivers, and counts down without ever going back up.
class TickTimesTest : public DrillControllerTest,
                      public ::testing::WithParamInterface<TickTimes> {};

// "10" gives 100 ticks. The loop ends when the timer turns off, with a guard at 1000 ticks against
// a countdown that never ends.
TEST_P(TickTimesTest, TheDrillLastsItsLengthOnTheClock) {
    window.listIndex = 6;
    window.inputAnswers.push_back("10");
    controller.StartClick();
    const auto startedAt = clock.monotonic;
    const std::vector<int>& gaps = GetParam().gapsMs;
    int ticksDone = 0;
    std::string lastLiveTime;
    std::int16_t shown = controller.session().remainingTicks;
    while (window.clockTimerEnabled && ticksDone < 1000) {
        // One correct key before each tick, so the speed is ticksDone over the 10 s.
        controller.KeyBoxKeyDown(expected(), 0);
        lastLiveTime = window.label(Label::Label3);
        tick(std::chrono::milliseconds(gaps[static_cast<std::size_t>(ticksDone) % gaps.size()]));
        ++ticksDone;
        const std::int16_t now = controller.session().remainingTicks;
        EXPECT_LE(now, shown) << "tick " << ticksDone;
        if (GetParam().stepsOfOneTenth) {
            EXPECT_EQ(now, shown - 1) << "tick " << ticksDone;
        }
        if (window.clockTimerEnabled) {
            // While the drill runs, less than 10 s has passed and some time remains.
            EXPECT_LT(clock.monotonic - startedAt, std::chrono::seconds(10));
            EXPECT_GT(now, 0);
        }
        shown = now;
    }
    EXPECT_EQ(ticksDone, GetParam().ticksToTheEnd);
    EXPECT_GE(clock.monotonic - startedAt, std::chrono::seconds(10));
    if (GetParam().lastLiveTime != nullptr) {
        EXPECT_EQ(lastLiveTime, std::string("時間尚餘 : ") + GetParam().lastLiveTime + " 秒");
    }
    EXPECT_EQ(window.label(Label::Label3), "時間尚餘 : 0 秒");
    // The results take the chosen length, one correct key before every tick.
    EXPECT_EQ(window.label(Label::Label7), "使用時間：10 秒");
    EXPECT_EQ(window.label(Label::Label6),
              "平均速度：" + RealText(RoundedSpeed(ticksDone / 10.0)) + " 字每秒");
}

// At 500 ms apart, each tick takes five tenths, so 20 ticks reach 10 s and the 19th leaves "0.5".
// With one tick after 10.05 s, that tick ends the drill and no live time is shown before it.
INSTANTIATE_TEST_SUITE_P(
    Clock, TickTimesTest,
    ::testing::Values(TickTimes{"on_time", {100}, 100, "0.1", true},
                      TickTimes{"a_little_late_and_early", {130, 70}, 100, "0.1", true},
                      // A slow picture at every key: the ticks due meanwhile are lost.
                      TickTimes{"half_a_second_apart", {500}, 20, "0.5", false},
                      TickTimes{"early", {90}, 112, "0.1", false},
                      TickTimes{"none_for_the_whole_length", {10050}, 1, nullptr, false}),
    [](const ::testing::TestParamInfo<TickTimes>& info) { return std::string(info.param.name); });

// Row 83 is "a", so 'A' shows the correct mark and 'B' the wrong one. MarkTimerTick then hides
// both and stops its own timer.
TEST_F(DrillControllerTest, MarkTimerHidesBothMarks) {
    start(0, 83);
    controller.KeyBoxKeyDown('A', 0);
    controller.KeyBoxKeyDown('B', 0);
    EXPECT_TRUE(window.correctMarkVisible);
    EXPECT_TRUE(window.wrongMarkVisible);
    controller.MarkTimerTick();
    EXPECT_FALSE(window.correctMarkVisible);
    EXPECT_FALSE(window.wrongMarkVisible);
    EXPECT_FALSE(window.markTimerEnabled);
}

TEST_F(DrillControllerTest, ExitEndsTheProgram) {
    controller.ExitClick();
    EXPECT_TRUE(window.ended);
}

// 5000 correct keys in 1800 s is 2.777… a second, shown as 2.778.
TEST_F(DrillControllerTest, ManyCorrectKeysInALongDrillStillReportTheirSpeed) {
    start(5);  // 30 minutes
    for (int i = 0; i < 5000; ++i) controller.KeyBoxKeyDown(expected(), 0);
    ticks(18000);
    EXPECT_EQ(window.label(Label::Label4), "正確字數： 5000");
    EXPECT_EQ(window.label(Label::Label6), "平均速度：2.778 字每秒");
}

// 3276.7 s is 32767 ticks, the longest typed length. Two correct keys per tick make 65534 of each
// count, past what a 16-bit count holds, and 65534 / 3276.7 is exactly 20.
TEST_F(DrillControllerTest, TheLongestDrillCountsPastSixteenBits) {
    window.listIndex = 6;
    window.inputAnswers.push_back("3276.7");
    controller.StartClick();
    ASSERT_EQ(controller.session().drillTicks, 32767);
    for (int t = 0; t < 32767; ++t) {
        controller.KeyBoxKeyDown(expected(), 0);
        controller.KeyBoxKeyDown(expected(), 0);
        controller.KeyBoxKeyDown(kKeyEscape, 0);
        tick();
    }
    // Two correct keys and an Esc (two errors) in each of the 32,767 ticks.
    EXPECT_EQ(controller.session().correctCount, 65534);
    EXPECT_EQ(controller.session().wrongCount, 65534);
    EXPECT_EQ(window.label(Label::Label4), "正確字數： 65534");
    EXPECT_EQ(window.label(Label::Label5), "錯誤字數： 65534");
    EXPECT_EQ(window.label(Label::Label6), "平均速度：20 字每秒");
    EXPECT_EQ(window.label(Label::Label7), "使用時間：3276.7 秒");
}

// A window whose every operation fails: the handlers must still return normally.
class ThrowingWindow : public RecordingWindow {
public:
    // Each override throws a different kind: a standard exception, std::bad_alloc, and an int,
    // which is no class at all.
    void showPromptPicture(std::string_view) override { throw std::runtime_error("disk"); }
    void showMessageBox(std::string_view, MessageStyle, std::string_view) override {
        throw std::bad_alloc();
    }
    void focusKeyBox() override { throw 42; }
};

// Start still turns the timer on although drawing the prompt throws, and Exit still ends the
// program.
TEST(DrillControllerFaults, NoHandlerLetsAnExceptionEscape) {
    ThrowingWindow window;
    ScriptedClock clock;
    ScriptedRandom random;
    DrillController controller(window, clock, random, "stamp");
    controller.WindowLoad();
    controller.StartClick();
    EXPECT_TRUE(window.clockTimerEnabled);
    controller.KeyBoxKeyDown(kKeyF12, 0);
    controller.KeyBoxKeyDown('A', 0);
    controller.ClockTick();
    controller.MarkTimerTick();
    controller.ExitClick();
    EXPECT_TRUE(window.ended);
}

}  // namespace
}  // namespace drill
