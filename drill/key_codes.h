// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Key codes the drill gives a meaning to. Letters are their upper-case ASCII codes.
#pragma once

#include <cstdint>

namespace drill {

inline constexpr std::int16_t kKeyEscape = 27;
inline constexpr std::int16_t kKeyF12 = 123;

}  // namespace drill
