// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's logic: the six event handlers of the main window and ChangeText.
#pragma once

#include <cstdint>
#include <string>

#include "drill/drill_session.h"

namespace drill {

class DrillClock;
class DrillWindow;
class RandomSource;

class DrillController {
public:
    // buildStamp is the date and time shown in the information box (F12).
    DrillController(DrillWindow& window, const DrillClock& clock, RandomSource& random,
                    std::string buildStamp);

    // The window's events. None of them throws, whatever happens below it.
    void WindowLoad() noexcept;
    void StartClick() noexcept;
    void ExitClick() noexcept;
    void KeyBoxKeyDown(std::int16_t keyCode, std::int16_t shift) noexcept;
    void ClockTick() noexcept;
    void MarkTimerTick() noexcept;
    // Draws and shows the next prompt.
    void ChangeText();

    const DrillSession& session() const { return session_; }
    // A drill runs and its whole length has passed by the clock, though the tick that ends
    // it may not have come yet.
    bool timeIsUp() const;

private:
    void startDrill();
    void judgeKey(std::int16_t keyCode);
    void countDown();
    std::int16_t remainingByClock() const;
    void timeOver();

    DrillWindow& window_;
    const DrillClock& clock_;
    RandomSource& random_;
    std::string buildStamp_;
    DrillSession session_;
};

}  // namespace drill
