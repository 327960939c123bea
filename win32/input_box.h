// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The custom duration box: a prompt, a one-line number box, OK and Cancel.
#pragma once

#include <windows.h>

#include <string>

namespace winface {

// Runs the box modally over the owner. The typed text, or an empty text when the box is
// cancelled or closed.
std::wstring runInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                         const std::wstring& title);

}  // namespace winface
