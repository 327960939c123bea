// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads the drill's window from another process, for the end-to-end test under Wine:
//
//   window-probe fonts TEXT   which font families Wine offers, and how many of them have a
//                             glyph for every character of TEXT ("fonts N covering M")
//   window-probe watch        waits for the window, then prints its state on one line each
//                             time it changes, until the window is gone; and, as they
//                             happen, the events that a state read now and then can miss
//
// The state line: client=WxH resizable=0|1 focus=ID combo=INDEX dropped=0|1, then each
// control's text as ID=TEXT separated by " | ", then box=TITLE:TEXT for a box the window
// has open. UTF-8, line breaks in a text written as \n.
//
// The event lines, written when Wine hands the event over, however briefly its state lasts:
//   event focus=ID            a control of the program took the keyboard focus (0: a window
//                             that is not a control, such as a box)
//   event key=down|up VK      a key reached Wine's input (hex virtual-key code), repeats too
//   event mouse=down|up X,Y   a mouse button reached Wine's input, at that screen point
// The window closes an opened list at its next tick, within a tenth of a second: a state
// read every 40 ms, by a process that a busy machine may leave waiting longer than that,
// would often never see it open.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "win32/control_ids.h"

namespace {

std::string utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                        nullptr, nullptr);
    return out;
}

// A control's text on one line: its line breaks as the two characters \n.
std::wstring textOf(HWND hwnd) {
    wchar_t buffer[1024] = {};
    // WM_GETTEXT, not GetWindowText: it asks the window itself, across processes.
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_BLOCK, 2000,
                        nullptr);
    std::wstring text;
    for (const wchar_t* c = buffer; *c != L'\0'; ++c) {
        if (*c == L'\r') continue;
        text += *c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, *c);
    }
    return text;
}

int CALLBACK collectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM families) {
    reinterpret_cast<std::set<std::wstring>*>(families)->insert(font->lfFaceName);
    return 1;
}

int fonts(const std::wstring& text) {
    HDC const dc = CreateCompatibleDC(nullptr);
    LOGFONTW all{};
    all.lfCharSet = DEFAULT_CHARSET;
    std::set<std::wstring> families;
    EnumFontFamiliesExW(dc, &all, collectFamily, reinterpret_cast<LPARAM>(&families), 0);
    int covering = 0;
    for (const std::wstring& family : families) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wanted.lfHeight = -16;
        lstrcpynW(wanted.lfFaceName, family.c_str(), LF_FACESIZE);
        HFONT const font = CreateFontIndirectW(&wanted);
        HGDIOBJ const old = SelectObject(dc, font);
        std::vector<WORD> glyphs(text.size());
        GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS);
        bool all_there = true;
        for (const WORD glyph : glyphs) all_there = all_there && glyph != 0xFFFF;
        if (all_there) {
            ++covering;
            std::printf("covers: %s\n", utf8(family).c_str());
        }
        SelectObject(dc, old);
        DeleteObject(font);
    }
    DeleteDC(dc);
    std::printf("fonts %zu covering %d\n", families.size(), covering);
    return 0;
}

struct Found {
    HWND owner;
    HWND box = nullptr;
};

BOOL CALLBACK findBox(HWND hwnd, LPARAM param) {
    auto* const found = reinterpret_cast<Found*>(param);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (GetWindow(hwnd, GW_OWNER) == found->owner && IsWindowVisible(hwnd) &&
        std::wstring(name) == L"#32770") {
        found->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK collectBoxText(HWND hwnd, LPARAM param) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (std::wstring(name) == L"Static") {
        const std::wstring text = textOf(hwnd);
        if (!text.empty()) *reinterpret_cast<std::wstring*>(param) += text;
    }
    return TRUE;
}

std::string state(HWND form) {
    RECT client{};
    GetClientRect(form, &client);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    HWND const combo = GetDlgItem(form, winface::kCombo1Id);
    std::string line =
        "client=" + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
        " resizable=" + ((style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) ? "1" : "0") +
        " focus=" + std::to_string(thread.hwndFocus ? GetDlgCtrlID(thread.hwndFocus) : 0) +
        " combo=" + std::to_string(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0))) +
        " dropped=" +
        std::to_string(static_cast<int>(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)));
    HWND const frame = GetDlgItem(form, winface::kFrame2Id);
    const int ids[] = {winface::kBannerTitleId,
                       winface::kBannerNameId,
                       winface::kCreditId,
                       winface::kEscHintId,
                       winface::kDurationHintId,
                       winface::kCommand1Id,
                       winface::kCommand2Id,
                       winface::kFrame2Id,
                       1,
                       2,
                       3,
                       4,
                       5,
                       6,
                       7};
    for (const int id : ids) {
        HWND control = GetDlgItem(form, id);
        if (control == nullptr) control = GetDlgItem(frame, id);
        line += " | " + std::to_string(id) + "=" + utf8(textOf(control));
    }
    line += " | start=" +
            std::string(IsWindowEnabled(GetDlgItem(form, winface::kCommand1Id)) ? "on" : "off");
    Found found{form};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&found));
    if (found.box != nullptr) {
        std::wstring text;
        EnumChildWindows(found.box, collectBoxText, reinterpret_cast<LPARAM>(&text));
        line += " | box=" + utf8(textOf(found.box)) + ":" + utf8(text);
    }
    return line;
}

void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void CALLBACK focusChanged(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    if (object != OBJID_CLIENT || hwnd == nullptr) return;
    printLine("event focus=" + std::to_string(GetDlgCtrlID(hwnd)));
}

LRESULT CALLBACK keyReached(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* const key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        char code_text[16] = {};
        std::snprintf(code_text, sizeof code_text, "%02lx",
                      static_cast<unsigned long>(key->vkCode));
        printLine(std::string("event key=") + (down ? "down " : "up ") + code_text);
    }
    return CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK mouseReached(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION && message != WM_MOUSEMOVE && message != WM_MOUSEWHEEL) {
        const auto* const mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        const bool down =
            message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        printLine(std::string("event mouse=") + (down ? "down " : "up ") +
                  std::to_string(mouse->pt.x) + "," + std::to_string(mouse->pt.y));
    }
    return CallNextHookEx(nullptr, code, message, data);
}

struct HookRemover {
    void operator()(HHOOK hook) const { UnhookWindowsHookEx(hook); }
};
struct WinEventHookRemover {
    void operator()(HWINEVENTHOOK hook) const { UnhookWinEvent(hook); }
};
using Hook = std::unique_ptr<std::remove_pointer_t<HHOOK>, HookRemover>;
using WinEventHook = std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, WinEventHookRemover>;

// Hands the hooks' calls over (Wine delivers them through this thread's queue) until the
// next read of the state is due.
void deliverEventsFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        const DWORD spent = GetTickCount() - start;
        if (spent >= milliseconds) return;
        MsgWaitForMultipleObjectsEx(0, nullptr, milliseconds - spent, QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

int watch() {
    HWND form = nullptr;
    for (int i = 0; i < 600 && form == nullptr; ++i) {
        form = FindWindowW(winface::kForm1Class, nullptr);
        if (form == nullptr) Sleep(50);
    }
    if (form == nullptr) {
        printLine("no window");
        return 1;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    const WinEventHook focusHook(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                                 focusChanged, process, 0, WINEVENT_OUTOFCONTEXT));
    const Hook keyHook(SetWindowsHookExW(WH_KEYBOARD_LL, keyReached, GetModuleHandleW(nullptr), 0));
    const Hook mouseHook(
        SetWindowsHookExW(WH_MOUSE_LL, mouseReached, GetModuleHandleW(nullptr), 0));
    if (focusHook == nullptr || keyHook == nullptr || mouseHook == nullptr) {
        printLine("no event hooks");
        return 1;
    }
    std::string last;
    while (IsWindow(form)) {
        const std::string now = state(form);
        if (now != last && IsWindow(form)) {
            printLine(now);
            last = now;
        }
        deliverEventsFor(40);
    }
    printLine("gone");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"fonts" && argc == 3) return fonts(argv[2]);
    if (command == L"watch" && argc == 2) return watch();
    std::fprintf(stderr, "usage: window-probe fonts TEXT | watch\n");
    return 2;
}
