// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/message_box.h"

#include <algorithm>
#include <vector>

namespace winface {
namespace {

// The box being opened on this thread: its font, and whether it has been given it.
struct PendingBox {
    HFONT font;
    HHOOK hook;
    bool done;
};
thread_local PendingBox* pending = nullptr;

std::wstring classOf(HWND hwnd) {
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    return name;
}

BOOL CALLBACK collectChild(HWND child, LPARAM children) {
    reinterpret_cast<std::vector<HWND>*>(children)->push_back(child);
    return TRUE;
}

// Gives the box's text the font, and the box the room the text takes in it.
void refont(HWND box, HFONT font) {
    std::vector<HWND> children;
    EnumChildWindows(box, collectChild, reinterpret_cast<LPARAM>(&children));
    int grow = 0;
    int widen = 0;
    for (HWND const child : children) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (classOf(child) != L"Static" || (style & SS_TYPEMASK) == SS_ICON) continue;
        const int length = GetWindowTextLengthW(child);
        if (length == 0) continue;
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        HDC const dc = GetDC(child);
        HGDIOBJ const old = SelectObject(dc, font);
        RECT needed{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        grow = std::max(grow, static_cast<int>(needed.bottom - (place.bottom - place.top)));
        widen = std::max(widen, static_cast<int>(needed.right - (place.right - place.left)));
        SetWindowPos(child, nullptr, 0, 0, std::max(needed.right, place.right - place.left),
                     std::max(needed.bottom, place.bottom - place.top),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (grow <= 0 && widen <= 0) return;
    grow = std::max(grow, 0);
    widen = std::max(widen, 0);
    // The buttons move down under the taller text, and to the middle of the wider box.
    for (HWND const child : children) {
        if (classOf(child) != L"Button") continue;
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
        SetWindowPos(child, nullptr, place.left + widen / 2, place.top + grow, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT outer{};
    GetWindowRect(box, &outer);
    SetWindowPos(box, nullptr, outer.left - widen / 2, outer.top - grow / 2,
                 outer.right - outer.left + widen, outer.bottom - outer.top + grow,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK boxHook(int code, WPARAM wParam, LPARAM lParam) {
    PendingBox* const box = pending;
    if (box != nullptr && code == HCBT_ACTIVATE && !box->done) {
        HWND const hwnd = reinterpret_cast<HWND>(wParam);
        if (classOf(hwnd) == L"#32770") {
            box->done = true;
            refont(hwnd, box->font);
        }
    }
    return CallNextHookEx(box != nullptr ? box->hook : nullptr, code, wParam, lParam);
}

}  // namespace

void showMessageBoxInFont(HWND owner, const std::wstring& text, const std::wstring& title,
                          UINT style, HFONT font) {
    PendingBox box{font, SetWindowsHookExW(WH_CBT, boxHook, nullptr, GetCurrentThreadId()), false};
    PendingBox* const outer = pending;
    pending = &box;
    MessageBoxW(owner, text.c_str(), title.c_str(), style);
    pending = outer;
    if (box.hook != nullptr) UnhookWindowsHookEx(box.hook);
}

}  // namespace winface
