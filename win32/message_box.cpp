// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/message_box.h"

#include <algorithm>

#include "win32/box_controls.h"
#include "win32/gdi_handles.h"
#include "win32/resource_ids.h"

namespace winface {
namespace {

struct MessageBoxState : BoxState {
    const std::wstring* text;
    const std::wstring* title;
    drill::MessageStyle style;
    UniqueFont font;
};

// The system's icon for the style; nothing for a plain box.
LPCWSTR iconOf(drill::MessageStyle style) {
    switch (style) {
        case drill::MessageStyle::Critical:
            return IDI_ERROR;
        case drill::MessageStyle::Warning:
            return IDI_WARNING;
        case drill::MessageStyle::Information:
            return IDI_INFORMATION;
        case drill::MessageStyle::Plain:
            break;
    }
    return nullptr;
}

// The box sized to its text, the icon at the top left, OK in the middle under both, and the
// box in the middle of its owner.
void layOut(HWND box, const MessageBoxState& state, bool withIcon) {
    const auto px = [box](int at96) { return boxPixels(box, at96); };
    HWND const text = GetDlgItem(box, CANGJIE_IDC_MESSAGE_TEXT);
    HWND const ok = GetDlgItem(box, IDOK);
    const Extent textSize = textExtent(text, state.font.get(), *state.text);
    const Extent button = buttonExtent(ok, state.font.get());
    const int margin = px(12);
    const int icon = withIcon ? GetSystemMetricsForDpi(SM_CXICON, GetDpiForWindow(box)) : 0;
    const int textLeft = margin + (withIcon ? icon + margin : 0);
    const int body = std::max(textSize.height, icon);
    const int width =
        std::max({textLeft + textSize.width + margin, button.width + 2 * margin, px(160)});
    const int buttonTop = margin + body + margin;
    MoveWindow(GetDlgItem(box, CANGJIE_IDC_MESSAGE_ICON), margin, margin, icon, icon, FALSE);
    MoveWindow(text, textLeft, margin + (body - textSize.height) / 2, textSize.width,
               textSize.height, FALSE);
    MoveWindow(ok, (width - button.width) / 2, buttonTop, button.width, button.height, FALSE);
    fitAndCentre(box, {width, buttonTop + button.height + margin});
}

void openBox(HWND box, MessageBoxState& state) {
    SetWindowTextW(box, state.title->c_str());
    SetDlgItemTextW(box, CANGJIE_IDC_MESSAGE_TEXT, state.text->c_str());
    state.font = boxFont(box);
    dressBox(box, state.font.get());
    LPCWSTR const icon = iconOf(state.style);
    HWND const iconControl = GetDlgItem(box, CANGJIE_IDC_MESSAGE_ICON);
    if (icon != nullptr) {
        SendMessageW(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)),
                     0);
    } else {
        ShowWindow(iconControl, SW_HIDE);
    }
    layOut(box, state, icon != nullptr);
    // The styles are the system's icon flags, and so name its sounds.
    if (icon != nullptr) MessageBeep(static_cast<UINT>(state.style));
}

INT_PTR CALLBACK messageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            openBox(box, *static_cast<MessageBoxState*>(reinterpret_cast<BoxState*>(lParam)));
            return TRUE;  // OK takes the focus
        case WM_COMMAND:
            // OK, Enter, Esc and the close box all close it.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER))->result = IDOK;
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

void runMessageBox(HINSTANCE instance, HWND owner, const std::wstring& text,
                   const std::wstring& title, drill::MessageStyle style, const BoxLoop& loop) {
    MessageBoxState state{{}, &text, &title, style, nullptr};
    runBox(instance, CANGJIE_IDD_MESSAGE_BOX, owner, messageBoxProc, state, loop);
}

}  // namespace winface
