// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The time of day, injected into the controller so that tests can script it.
#pragma once

namespace drill {

class DrillClock {
public:
    virtual ~DrillClock() = default;
    // Seconds since local midnight, fraction of a second included.
    virtual double timeOfDay() const = 0;
};

// The real clock.
class SystemClock final : public DrillClock {
public:
    double timeOfDay() const override;
};

}  // namespace drill
