// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's message box: an icon, the text in the built-in Ming face, and OK in the middle
// under them. The system's own box writes its button in the desktop's language and places
// it by its own metrics, not those of the face the text is drawn in.
#pragma once

#include <windows.h>

#include <string>

#include "form/form_platform.h"
#include "win32/box_controls.h"

namespace winface {

// Runs the box modally over the owner, on the window's loop, until the learner closes it.
void runMessageBox(HINSTANCE instance, HWND owner, const std::wstring& text,
                   const std::wstring& title, drill::MessageStyle style, const BoxLoop& loop);

}  // namespace winface
