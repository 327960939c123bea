// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clocks the controller reads, injected so that tests can script them.
#pragma once

#include <chrono>

namespace drill {

class DrillClock {
public:
    virtual ~DrillClock() = default;
    // Seconds since local midnight, fraction of a second included.
    virtual double timeOfDay() const = 0;
    // A clock that only moves forward, at the pace of real time, whatever is done to the
    // time of day: the drill's length is measured on it. Its zero means nothing.
    virtual std::chrono::nanoseconds monotonicTime() const = 0;
};

// The real clocks.
class SystemClock final : public DrillClock {
public:
    double timeOfDay() const override;
    std::chrono::nanoseconds monotonicTime() const override;
};

}  // namespace drill
