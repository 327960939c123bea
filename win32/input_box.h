// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The custom duration box: a prompt, a one-line number box, OK and Cancel.
#pragma once

#include <windows.h>

#include <string>

#include "win32/box_controls.h"

namespace winface {

// Runs the box modally over the owner, on the window's loop. The typed text, or an empty
// text when the box is cancelled or closed.
std::wstring runInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                         const std::wstring& title, const BoxLoop& loop);

}  // namespace winface
