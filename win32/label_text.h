// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label's text drawn the form's way: from the top of its rectangle, in the lines the form's
// rule breaks it into, cut off where the rectangle ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

#include "form/form_controls.h"

namespace winface {

// Draws the text in the rectangle with the DC's font and colours. lineStep: ems from one
// line's top to the next, or nothing for the font's own line height. The characters stand
// as far apart as in the spacing font: the face at its own weight. Windows widens every
// character of a face it emboldens by a pixel, which the Qt face does not; spaced so, a text
// breaks into the same lines in both.
void drawLabelText(HDC dc, std::wstring_view text, const RECT& box, form::Align align,
                   std::optional<double> lineStep, HFONT spacing);

}  // namespace winface
