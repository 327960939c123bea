// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A clock and a random source whose readings the test sets.
#pragma once

#include <chrono>
#include <deque>
#include <initializer_list>
#include <vector>

#include "drill/drill_clock.h"
#include "drill/prompt_table.h"
#include "drill/random_source.h"

namespace drill::testing {

class ScriptedClock : public DrillClock {
public:
    double now = 0.0;
    std::chrono::nanoseconds monotonic{};
    double timeOfDay() const override { return now; }
    std::chrono::nanoseconds monotonicTime() const override { return monotonic; }
};

// Gives the queued numbers in order (then 0), and remembers every seed it was given.
class ScriptedRandom : public RandomSource {
public:
    std::deque<double> values;
    std::vector<double> seeds;
    int draws = 0;

    void reseed(double seed) override { seeds.push_back(seed); }
    double next() override {
        ++draws;
        if (values.empty()) return 0.0;
        const double v = values.front();
        values.pop_front();
        return v;
    }
    // Queues the number that draws prompt row `number` (1 to PromptTable::kSize).
    void queueRow(int number) { values.push_back((number - 0.5) / PromptTable::kSize); }
    // Draws these rows next, in order, and row 1 after them.
    void drawRows(std::initializer_list<int> numbers) {
        values.clear();
        for (const int number : numbers) queueRow(number);
    }
};

}  // namespace drill::testing
