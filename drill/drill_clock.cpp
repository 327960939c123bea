// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/drill_clock.h"

#include <chrono>
#include <ctime>

namespace drill {

double SystemClock::timeOfDay() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r writes into this local struct rather than the shared static buffer that
    // localtime returns.
    localtime_r(&seconds, &local);
    // The part of a second below the whole seconds: at 13:05:07.25 it is 0.25 s, and the sum below
    // gives 47107.25.
    const auto fraction = now - time_point_cast<std::chrono::seconds>(now);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
           duration<double>(fraction).count();
}

std::chrono::nanoseconds SystemClock::monotonicTime() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace drill
