// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill state the window holds for as long as it lives.
#pragma once

#include <chrono>
#include <cstdint>

namespace drill {

// One tick of the drill's clock, the period of Timer1.
inline constexpr std::chrono::milliseconds kTick{100};

struct DrillSession {
    // Times are in ticks of 100 ms, 16-bit like the typed duration they come from.
    // remainingTicks is what the countdown shows: worked out at each tick from startedAt,
    // so that a tick the event loop delivers late, or not at all, does not stretch the drill.
    std::int16_t remainingTicks = 0;
    std::int16_t chosenTicks = 0;
    std::int16_t drillTicks = 0;
    // 32-bit so that no drill that fits the duration limit can overflow them; a long
    // drill of fast typing passes 32,767 easily.
    std::int32_t correctCount = 0;
    std::int32_t wrongCount = 0;
    // Key code that answers the picture now shown.
    std::int16_t expectedKey = 0;
    // When the running (or last) drill started, on the clock's monotonic time.
    std::chrono::nanoseconds startedAt{};
};

}  // namespace drill
