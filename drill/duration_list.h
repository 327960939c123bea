// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The duration list, Combo1: each item's label and the length of drill it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace drill {

struct DurationItem {
    std::string_view label;
    // The drill's length in ticks of 100 ms; nothing for the item that asks for a typed
    // number of seconds instead.
    std::optional<std::int16_t> ticks;
};

// In list-index order: 1, 5, 10, 15, 20 and 30 minutes, and a typed number of seconds.
inline constexpr std::array kDurationItems{
    DurationItem{"一分鐘", 600},         DurationItem{"五分鐘", 3000},
    DurationItem{"十分鐘", 6000},        DurationItem{"十五分鐘", 9000},
    DurationItem{"二十分鐘", 12000},     DurationItem{"三十分鐘", 18000},
    DurationItem{"自訂…", std::nullopt},
};

}  // namespace drill
