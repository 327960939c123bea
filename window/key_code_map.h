// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt keys to the drill's key codes: the Windows virtual-key codes of a US keyboard.
#pragma once

#include <QKeyEvent>
#include <cstdint>
#include <optional>

namespace window {

// Bits of the shift state passed with a key: Shift 1, Ctrl 2, Alt 4.
std::int16_t shiftStateFor(Qt::KeyboardModifiers modifiers);

// The key code of a key that went down, or nothing for a key the key box does not report:
// a modifier or lock key pressed alone. Letters are 65-90 whatever Shift or Caps Lock;
// every other key gets a code of its own, and keys no table knows share kUnlistedKeyCode.
std::optional<std::int16_t> keyCodeFor(int qtKey, Qt::KeyboardModifiers modifiers);

// Reported for keys with no Windows code of their own (media keys, and letters of other
// scripts on keys the key box finds no Latin letter for): never a letter, Esc or F12, so in
// a drill they count as wrong.
inline constexpr std::int16_t kUnlistedKeyCode = 255;

}  // namespace window
