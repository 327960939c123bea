// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window's boxes share: their face, the form's texts on their buttons, and their
// layout, measured in the face they are drawn in (a dialog template's units follow the
// system's dialog face, which need not be the one the box is drawn in).
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "win32/gdi_handles.h"

namespace winface {

// The face the boxes are drawn in, at the box's DPI (the built-in Ming face: the system's
// message face need not have Chinese, and a face registered for this process alone is not
// among those the system falls back on).
UniqueFont boxFont(HWND box);

// Gives every control of the box the font, and OK and Cancel the form's texts.
void dressBox(HWND box, HFONT font);

// A control's text.
std::wstring textOf(HWND hwnd);

struct Extent {
    int width;
    int height;
};

// Pixels at the box's DPI for the given ones at 96 dpi.
int boxPixels(HWND box, int at96);
// The room a text takes in the font, its line breaks kept.
Extent textExtent(HWND control, HFONT font, const std::wstring& text);
// A push button's size for its text in the font: at least the usual one.
Extent buttonExtent(HWND button, HFONT font);
// Gives the box the client size, and puts it in the middle of its owner.
void fitAndCentre(HWND box, Extent client);

// What a box's procedure sets to close the box: its result.
struct BoxState {
    std::optional<INT_PTR> result;
};

// The window's message loop, taking and delivering one message with the box open; false once
// the program is quitting.
using BoxLoop = std::function<bool(HWND box)>;

// Opens the box from its template over the owner and runs it modally on the window's own
// loop, not the system's: the loop hands the box's keys to the form and lets no timer starve
// behind them. The procedure gets the state as its parameter; the result, or IDCANCEL for a
// box that could not open or was destroyed with the program.
INT_PTR runBox(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, BoxState& state,
               const BoxLoop& loop);

}  // namespace winface
