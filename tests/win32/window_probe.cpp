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
//   window-probe states       the same state lines, each ending in " | at=SECONDS", the time
//                             it was read (since 1970, to the microsecond), and no events:
//                             no hook stands between a key and the window (Wine calls a
//                             low-level hook, in this process, before the window has the key)
//   window-probe figures      where the background's figures lie on the screen: "white X Y"
//                             for a point inside a figure, "field HEAD X Y" for the points of
//                             a ring just around each head (some on the field, some on an
//                             arm or the body), and the field's colour as "field-colour RRGGBB"
//   window-probe box-edit     the open box's edit field: "X Y W H TEXT", its inside on the
//                             screen and its text
//   window-probe clipboard TEXT   puts the text on the clipboard
//
// The state line: client=WxH resizable=0|1 focus=NAME combo=INDEX dropped=0|1, then each
// control's text as NAME=TEXT separated by " | " (the names of the form's table), the
// controls hidden as hidden=NAME,NAME, then box=TITLE:TEXT for a box the window has open.
// UTF-8, line breaks in a text written as \n.
//
// The event lines, written when Wine hands the event over, however briefly its state lasts:
//   event focus=NAME          a window of the program took the keyboard focus: a control's
//                             name as in the state line, or "other" (a box or its controls)
//   event key=down|up VK      a key reached Wine's input (hex virtual-key code), repeats too
//   event mouse=down|up X,Y   a mouse button reached Wine's input, at that screen point
// The window closes an opened list at its next tick, within a tenth of a second: a state
// read every 40 ms, by a process that a busy machine may leave waiting longer than that,
// would often never see it open.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "form/background.h"
#include "form/form_controls.h"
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

// A control of the form's table, in the window or in its frame.
HWND controlOf(HWND form, const form::Control& row) {
    HWND const parent =
        row.inFrame ? GetDlgItem(form, winface::nativeId(form::ControlId::Frame2)) : form;
    return GetDlgItem(parent, winface::nativeId(row.id));
}

// The name of the form's control that has the focus: "none", or "other" for a box's.
std::string focusName(HWND form, HWND focus) {
    if (focus == nullptr) return "none";
    for (const form::Control& row : form::kControls) {
        if (row.kind != form::ControlKind::Picture && controlOf(form, row) == focus)
            return row.name;
    }
    return "other";
}

std::string state(HWND form) {
    RECT client{};
    GetClientRect(form, &client);
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &thread);
    HWND const combo = controlOf(form, form::control(form::ControlId::Combo1));
    std::string line =
        "client=" + std::to_string(client.right) + "x" + std::to_string(client.bottom) +
        " resizable=" + ((style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) ? "1" : "0") +
        " focus=" + focusName(form, thread.hwndFocus) +
        " combo=" + std::to_string(static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0))) +
        " dropped=" +
        std::to_string(static_cast<int>(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)));
    std::string hidden;
    for (const form::Control& row : form::kControls) {
        if (row.kind == form::ControlKind::Picture) continue;  // drawn by the window itself
        HWND const control = controlOf(form, row);
        line += " | " + std::string(row.name) + "=" + utf8(textOf(control));
        if (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) continue;
        if (!hidden.empty()) hidden += ',';
        hidden += row.name;
    }
    HWND const start = controlOf(form, form::control(form::ControlId::Command1));
    line += " | start=" + std::string(IsWindowEnabled(start) ? "on" : "off");
    line += " | hidden=" + hidden;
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

// The time of day in seconds since 1970, to the microsecond, as Linux's clock has it.
std::string secondsNow() {
    FILETIME now{};
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = (ULONGLONG{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    const ULONGLONG sinceEpoch = ticks / 10 - 11644473600ULL * 1000000;  // 1601 to 1970, in µs
    char text[32] = {};
    std::snprintf(text, sizeof text, "%llu.%06llu", sinceEpoch / 1000000, sinceEpoch % 1000000);
    return text;
}

// The watched window, for the focus hook, which Windows calls with no word of its own.
HWND watchedForm = nullptr;

void CALLBACK focusChanged(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG, DWORD, DWORD) {
    if (object != OBJID_CLIENT || hwnd == nullptr) return;
    printLine("event focus=" + focusName(watchedForm, hwnd));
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

HWND waitForForm() {
    HWND form = nullptr;
    for (int i = 0; i < 600 && form == nullptr; ++i) {
        form = FindWindowW(winface::kForm1Class, nullptr);
        if (form == nullptr) Sleep(50);
    }
    return form;
}

// Where the background's figures lie: the middle of every head and every polygon (a body, a
// block) is white; around each head, a ring of points just outside it, some of which lie
// on the field (the others on an arm, the body or the neck).
class FigurePoints final : public form::BackgroundPainter {
public:
    void fillRect(layout::Rect, form::Colour) override {}
    void fillCircle(form::Point centre, double radius, form::Colour) override {
        white.push_back(centre);
        ++heads;
        constexpr int kRing = 16;
        for (int i = 0; i < kRing; ++i) {
            const double angle = 2 * std::numbers::pi * i / kRing;
            // Two pixels clear of the smoothed edge at the smallest figure's scale.
            const double out = radius + 3;
            field.push_back(
                {heads, {centre.x + out * std::cos(angle), centre.y + out * std::sin(angle)}});
        }
    }
    void fillPolygon(std::span<const form::Point> corners, form::Colour) override {
        form::Point middle;
        for (const form::Point& corner : corners) {
            middle.x += corner.x / static_cast<double>(corners.size());
            middle.y += corner.y / static_cast<double>(corners.size());
        }
        white.push_back(middle);
    }
    void strokeLine(std::span<const form::Point>, double, form::Colour) override {}

    int heads = 0;
    std::vector<form::Point> white;
    std::vector<std::pair<int, form::Point>> field;  // by the head they lie around
};

int figures() {
    HWND const form = waitForForm();
    if (form == nullptr) return 1;
    FigurePoints points;
    form::paintBackground(points);
    POINT origin{0, 0};
    ClientToScreen(form, &origin);
    const double scale = GetDpiForWindow(form) / 96.0;
    const auto at = [&](const form::Point& point) {
        return std::to_string(origin.x + std::lround(point.x * scale)) + " " +
               std::to_string(origin.y + std::lround(point.y * scale));
    };
    const form::Colour field = form::kField;
    std::printf("field-colour %02X%02X%02X\n", field.red, field.green, field.blue);
    for (const form::Point& point : points.white) std::printf("white %s\n", at(point).c_str());
    for (const auto& [head, point] : points.field)
        std::printf("field %d %s\n", head, at(point).c_str());
    return 0;
}

int boxEdit() {
    HWND const form = waitForForm();
    Found found{form};
    EnumWindows(findBox, reinterpret_cast<LPARAM>(&found));
    HWND const edit =
        found.box != nullptr ? FindWindowExW(found.box, nullptr, L"Edit", nullptr) : nullptr;
    if (edit == nullptr) {
        std::printf("no box with an edit field\n");
        return 1;
    }
    RECT place{};
    GetClientRect(edit, &place);
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&place), 2);
    std::printf("%ld %ld %ld %ld %s\n", place.left, place.top, place.right - place.left,
                place.bottom - place.top, utf8(textOf(edit)).c_str());
    return 0;
}

// Puts the text on the clipboard, as a learner's copy does.
int setClipboard(const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL const memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr || !OpenClipboard(nullptr)) return 1;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) GlobalFree(memory);
    return set ? 0 : 1;
}

int watch(bool withEvents) {
    HWND const form = waitForForm();
    if (form == nullptr) {
        printLine("no window");
        return 1;
    }
    watchedForm = form;
    DWORD process = 0;
    GetWindowThreadProcessId(form, &process);
    WinEventHook focusHook;
    Hook keyHook;
    Hook mouseHook;
    if (withEvents) {
        focusHook.reset(SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                        focusChanged, process, 0, WINEVENT_OUTOFCONTEXT));
        keyHook.reset(SetWindowsHookExW(WH_KEYBOARD_LL, keyReached, GetModuleHandleW(nullptr), 0));
        mouseHook.reset(SetWindowsHookExW(WH_MOUSE_LL, mouseReached, GetModuleHandleW(nullptr), 0));
        if (focusHook == nullptr || keyHook == nullptr || mouseHook == nullptr) {
            printLine("no event hooks");
            return 1;
        }
    }
    std::string last;
    while (IsWindow(form)) {
        const std::string now = state(form);
        if (now != last && IsWindow(form)) {
            printLine(withEvents ? now : now + " | at=" + secondsNow());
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
    if (command == L"watch" && argc == 2) return watch(true);
    if (command == L"states" && argc == 2) return watch(false);
    if (command == L"figures" && argc == 2) return figures();
    if (command == L"box-edit" && argc == 2) return boxEdit();
    if (command == L"clipboard" && argc == 3) return setClipboard(argv[2]);
    std::fprintf(stderr,
                 "usage: window-probe fonts TEXT | watch | states | figures | box-edit | "
                 "clipboard TEXT\n");
    return 2;
}
