// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/box_controls.h"

#include <algorithm>

#include "form/form_controls.h"
#include "win32/wide_text.h"
#include "win32/window_fonts.h"

namespace winface {
namespace {

// This is the enumeration callback, with the font travelling as the LPARAM. FALSE asks for no
// redraw, and returning TRUE keeps the enumeration going.
BOOL CALLBACK setFont(HWND child, LPARAM font) {
    SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

}  // namespace

UniqueFont boxFont(HWND box) { return createFont(form::kToolkitFont, GetDpiForWindow(box)); }

void dressBox(HWND box, HFONT font) {
    EnumChildWindows(box, setFont, reinterpret_cast<LPARAM>(font));
    // When a box has no OK or no Cancel, GetDlgItem gives null and that button is skipped.
    if (HWND const ok = GetDlgItem(box, IDOK))
        SetWindowTextW(ok, widened(form::texts::kOkText).c_str());
    if (HWND const cancel = GetDlgItem(box, IDCANCEL))
        SetWindowTextW(cancel, widened(form::texts::kCancelText).c_str());
}

std::wstring textOf(HWND hwnd) {
    // Leaves room for the terminator GetWindowTextW writes, then trims to the count it reports
    // copying.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// MulDiv rounds to the nearest: 75 at 120 dpi is 93.75, which gives 94.
int boxPixels(HWND box, int at96) {
    return MulDiv(at96, static_cast<int>(GetDpiForWindow(box)), 96);
}

// DT_CALCRECT only measures, widening the empty rectangle, so right and bottom are the text's
// width and height. The font is deselected before the DC is released.
Extent textExtent(HWND control, HFONT font, const std::wstring& text) {
    HDC const dc = GetDC(control);
    RECT needed{0, 0, 0, 0};
    {
        const Selection selected(dc, font);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    }
    ReleaseDC(control, dc);
    return {static_cast<int>(needed.right), static_cast<int>(needed.bottom)};
}

Extent buttonExtent(HWND button, HFONT font) {
    const Extent text = textExtent(button, font, textOf(button));
    // The button is at least 75 by 23 at 96 dpi. A text 50 wide needs 50 + 16 = 66, so the width
    // stays 75.
    return {std::max(boxPixels(button, 75), text.width + boxPixels(button, 16)),
            std::max(boxPixels(button, 23), text.height + boxPixels(button, 8))};
}

void fitAndCentre(HWND box, Extent client) {
    RECT outer{0, 0, client.width, client.height};
    // Turns the client size into the window size for the box's own styles and DPI, with no menu.
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)),
                             GetDpiForWindow(box));
    RECT owner{};
    // Without an owner window, the box is centred on the work area instead.
    if (!GetWindowRect(GetWindow(box, GW_OWNER), &owner))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(box, nullptr, (owner.left + owner.right - width) / 2,
                 (owner.top + owner.bottom - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR runBox(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure, BoxState& state,
               const BoxLoop& loop) {
    HWND const box = CreateDialogParamW(instance, MAKEINTRESOURCEW(templateId), owner, procedure,
                                        reinterpret_cast<LPARAM>(&state));
    // A template that fails to open returns before the owner is touched.
    if (box == nullptr) return IDCANCEL;
    // A box opened over another gives the owner back to the first.
    const bool ownerWasEnabled = EnableWindow(owner, FALSE) == 0;
    ShowWindow(box, SW_SHOW);
    // The loop runs until the procedure sets a result, the box is gone, or the loop reports that
    // the program is quitting.
    while (!state.result && IsWindow(box) && loop(box)) {
    }
    // The owner enabled first, so that it is the window activated when the box goes.
    if (ownerWasEnabled) EnableWindow(owner, TRUE);
    DestroyWindow(box);
    // No result, as when the box was destroyed or the program quit, counts as IDCANCEL.
    return state.result.value_or(IDCANCEL);
}

}  // namespace winface
