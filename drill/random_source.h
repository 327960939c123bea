// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The random source behind the prompt draw, injected so that tests can script it.
#pragma once

#include <cstdint>

namespace drill {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Mixes a seed (the time of day) into the generator's state.
    virtual void reseed(double seed) = 0;
    // The next number, uniform in [0, 1).
    virtual double next() = 0;
};

// The real source: a 64-bit state that every reseed stirs rather than replaces, so two
// draws at the same clock reading still differ.
class TimeSeededRandom final : public RandomSource {
public:
    explicit TimeSeededRandom(std::uint64_t initialState = 0x853c49e6748fea9bULL);
    void reseed(double seed) override;
    double next() override;

private:
    std::uint64_t state_;
};

}  // namespace drill
