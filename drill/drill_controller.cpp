// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill_controller.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>
#include <utility>

#include "drill/drill_clock.h"
#include "drill/drill_window.h"
#include "drill/duration_list.h"
#include "drill/key_codes.h"
#include "drill/number_rules.h"
#include "drill/prompt_table.h"
#include "drill/random_source.h"
#include "drill/texts.h"

namespace drill {
namespace {

// With nothing chosen in the list, and for a typed duration of 0 or less.
constexpr std::int16_t kDefaultTicks = 600;  // one minute

// Timers are set in whole milliseconds on every platform the drill runs on, so the tick due
// at the drill's end may come up to a millisecond before it on a finer clock.
constexpr std::chrono::milliseconds kTimerGrain{1};

// Counters stop at their limit instead of wrapping; no drill that fits the tick counter
// comes near it.
void addCapped(std::int32_t& counter, std::int32_t amount) {
    counter = counter > std::numeric_limits<std::int32_t>::max() - amount
                  ? std::numeric_limits<std::int32_t>::max()
                  : counter + amount;
}

// Handlers are called from the window's event loop, which must never see an exception.
template <typename F>
void guarded(const char* handler, F&& body) noexcept {
    try {
        std::forward<F>(body)();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cangjie-drill: %s failed: %s\n", handler, e.what());
    } catch (...) {
        std::fprintf(stderr, "cangjie-drill: %s failed\n", handler);
    }
}

}  // namespace

DrillController::DrillController(DrillWindow& window, const DrillClock& clock, RandomSource& random,
                                 std::string buildStamp)
    : window_(window), clock_(clock), random_(random), buildStamp_(std::move(buildStamp)) {}

void DrillController::WindowLoad() noexcept {
    guarded("WindowLoad", [this] {
        if (const auto problem = window_.loadMarkPictures()) {
            window_.showMessageBox(*problem, MessageStyle::Critical, kAppTitle);
            window_.endProgram();
            return;
        }
        window_.setCorrectMarkVisible(false);
        window_.setWrongMarkVisible(false);
    });
}

void DrillController::StartClick() noexcept {
    guarded("StartClick", [this] { startDrill(); });
}

void DrillController::ExitClick() noexcept {
    guarded("ExitClick", [this] { window_.endProgram(); });
}

void DrillController::KeyBoxKeyDown(std::int16_t keyCode, std::int16_t /*shift*/) noexcept {
    guarded("KeyBoxKeyDown", [this, keyCode] { judgeKey(keyCode); });
}

void DrillController::ClockTick() noexcept {
    guarded("ClockTick", [this] { countDown(); });
}

void DrillController::MarkTimerTick() noexcept {
    guarded("MarkTimerTick", [this] {
        window_.setCorrectMarkVisible(false);
        window_.setWrongMarkVisible(false);
        window_.setMarkTimerEnabled(false);
    });
}

void DrillController::ChangeText() {
    // Re-seeded from the time of day before every draw: each prompt follows the moment of
    // the key that asked for it, so no run of prompts comes back from one drill to the next.
    random_.reseed(clock_.timeOfDay());
    const double r = random_.next();
    const int n = static_cast<int>(std::floor(r * PromptTable::kSize)) + 1;
    const PromptEntry& entry = PromptTable::at(n);
    session_.expectedKey = entry.keyCode;
    window_.showPromptPicture(entry.pictureName);
}

void DrillController::startDrill() {
    const int index = window_.comboListIndex();
    std::int16_t chosen = kDefaultTicks;
    const bool listed = index >= 0 && index < static_cast<int>(kDurationItems.size());
    const DurationItem* const item =
        listed ? &kDurationItems[static_cast<std::size_t>(index)] : nullptr;
    if (item != nullptr && item->ticks) {
        chosen = *item->ticks;
    } else if (item != nullptr) {
        const std::string answer = window_.showInputBox(kInputPrompt, kInputTitle);
        const auto ticks = SecondsToTicks(LeadingNumber(answer));
        if (!ticks) {
            // Too long (or too negative) for the tick counter: say so and stay idle.
            window_.showMessageBox(DurationOutOfRangeText(), MessageStyle::Warning, kAppTitle);
            return;
        }
        chosen = *ticks;
    }
    if (chosen <= 0) chosen = kDefaultTicks;
    session_.chosenTicks = chosen;

    // Read before the timer starts, so that the tick due at the end comes no sooner than the
    // end itself.
    session_.startedAt = clock_.monotonicTime();
    window_.setClockTimerEnabled(true);
    session_.remainingTicks = session_.chosenTicks;
    session_.drillTicks = session_.chosenTicks;
    session_.correctCount = 0;
    session_.wrongCount = 0;
    window_.setStartEnabled(false);
    ChangeText();
}

void DrillController::judgeKey(std::int16_t keyCode) {
    if (keyCode == kKeyF12) {
        window_.showMessageBox(InfoText(buildStamp_), MessageStyle::Information, kInfoTitle);
    }
    if (!window_.isClockTimerEnabled()) return;

    window_.setKeyBoxText("");
    if (keyCode == session_.expectedKey) {
        addCapped(session_.correctCount, 1);
        window_.setCorrectMarkVisible(true);
        window_.setMarkTimerEnabled(true);
        ChangeText();
    } else if (keyCode == kKeyEscape) {
        addCapped(session_.wrongCount, 2);
        ChangeText();
    } else {
        addCapped(session_.wrongCount, 1);
        window_.setWrongMarkVisible(true);
        window_.setMarkTimerEnabled(true);
    }
}

void DrillController::countDown() {
    // A tick can only come from a running drill; one that arrives late, after the drill
    // ended, must not count below zero.
    if (!window_.isClockTimerEnabled() || session_.remainingTicks <= 0) return;

    window_.focusKeyBox();
    session_.remainingTicks = remainingByClock();
    window_.setLabelText(Label::Label1, LiveCorrectText(session_.correctCount));
    window_.setLabelText(Label::Label2, LiveWrongText(session_.wrongCount));
    window_.setLabelText(Label::Label3, RemainingTimeText(session_.remainingTicks));
    if (session_.remainingTicks != 0) return;
    timeOver();
}

bool DrillController::timeIsUp() const {
    return window_.isClockTimerEnabled() && session_.remainingTicks > 0 && remainingByClock() == 0;
}

// The time left follows the monotonic clock, not the number of ticks: a picture that is slow
// to load holds the event loop, and the ticks due meanwhile come late or not at all. Shown
// to the nearest tick, so a tick a little early or late still shows its own tenth; never
// more than shown before; and 0 only once the whole length has passed, so an early tick
// never ends the drill early.
std::int16_t DrillController::remainingByClock() const {
    const auto elapsed = clock_.monotonicTime() - session_.startedAt;
    const auto length = session_.drillTicks * std::chrono::nanoseconds(kTick);
    if (elapsed >= length - kTimerGrain) return 0;
    const auto elapsedTicks = (elapsed + kTick / 2) / kTick;
    const auto left = std::max<std::int64_t>(session_.drillTicks - elapsedTicks, 1);
    return static_cast<std::int16_t>(std::min<std::int64_t>(left, session_.remainingTicks));
}

void DrillController::timeOver() {
    window_.setClockTimerEnabled(false);
    // Worked out in double precision: 3,277 or more correct keys are ordinary in a long
    // drill and must not overflow.
    const double speed =
        session_.drillTicks > 0
            ? RoundedSpeed(static_cast<double>(session_.correctCount) * 10.0 / session_.drillTicks)
            : 0.0;
    window_.showMessageBox(TimeOverMessage(session_.correctCount, session_.wrongCount, speed),
                           MessageStyle::Plain, kAppTitle);
    window_.setLabelText(Label::Label4, ResultCorrectText(session_.correctCount));
    window_.setLabelText(Label::Label5, ResultWrongText(session_.wrongCount));
    window_.setLabelText(Label::Label6, ResultSpeedText(speed));
    window_.setLabelText(Label::Label7, ResultTimeText(session_.drillTicks));
    window_.setStartEnabled(true);
}

}  // namespace drill
