// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/random_source.h"

#include <cstring>

namespace drill {
namespace {

// SplitMix64's finaliser: a bijection that spreads every input bit over the output.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t kGoldenGamma = 0x9e3779b97f4a7c15ULL;

}  // namespace

TimeSeededRandom::TimeSeededRandom(std::uint64_t initialState) : state_(initialState) {}

void TimeSeededRandom::reseed(double seed) {
    // Stir the seed into the state rather than replacing it: the clock can read the same
    // twice in a row, and the next draw must still be fresh.
    // The seed's bits, copied rather than std::bit_cast, which not every standard library the
    // drill is built with has yet.
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof seed);
    std::memcpy(&bits, &seed, sizeof bits);
    state_ = mix(state_ ^ mix(bits + kGoldenGamma));
}

double TimeSeededRandom::next() {
    state_ += kGoldenGamma;
    // The top 53 bits give every double in [0, 1) on the 2^-53 grid equally often.
    return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
}

}  // namespace drill
