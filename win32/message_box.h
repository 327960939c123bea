// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows message box whose text is drawn in a font of the program's own.
#pragma once

#include <windows.h>

#include <string>

namespace winface {

// MessageBoxW, with its text in the given font (the built-in Ming face): the system's
// message font need not have Chinese, and a face registered for this process alone is not
// among the fonts the system falls back on. The box grows if the text needs more room.
void showMessageBoxInFont(HWND owner, const std::wstring& text, const std::wstring& title,
                          UINT style, HFONT font);

}  // namespace winface
