// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label's text drawn the form's way: from the top of its rectangle, wrapped at blanks and
// between Chinese characters, cut off where the rectangle ends.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace winface {

enum class Align { Left, Centre, Right };

// The lines the text takes at the DC's font in the given width. A word wider than the line
// goes on a line of its own, cut off at the right.
std::vector<std::wstring_view> wrappedLines(HDC dc, std::wstring_view text, int width);

// Draws the text in the rectangle with the DC's font and colours. A tight label steps one
// em from line to line, not the font's line height (the credit line's two lines fit so).
void drawLabelText(HDC dc, std::wstring_view text, const RECT& box, Align align, bool tight);

}  // namespace winface
