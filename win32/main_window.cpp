// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/main_window.h"

#include <commctrl.h>
#include <imm.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "form/drill_form.h"
#include "win32/background_painter.h"
#include "win32/box_controls.h"
#include "win32/control_ids.h"
#include "win32/input_box.h"
#include "win32/label_text.h"
#include "win32/message_box.h"
#include "win32/resource_ids.h"
#include "win32/wide_text.h"

namespace winface {
namespace {

constexpr UINT_PTR kKeyBoxSubclassId = 1;

// A fixed border: no resizing and no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr UINT_PTR nativeTimer(form::TimerId timer) { return 1 + static_cast<UINT_PTR>(timer); }

// The shift state as the form names it.
std::int16_t shiftState() {
    std::int16_t state = 0;
    if (GetKeyState(VK_SHIFT) < 0) state |= form::kShiftBit;
    if (GetKeyState(VK_CONTROL) < 0) state |= form::kCtrlBit;
    if (GetKeyState(VK_MENU) < 0) state |= form::kAltBit;
    return state;
}

// The thread's next message, an expired timer's first: Windows makes a WM_TIMER only when
// nothing else is waiting, and keys that come faster than the timer's period would hold the
// drill's clock back. False for the quit message, which comes whatever the filter.
bool takeMessage(MSG& message) {
    if (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
        return message.message != WM_QUIT;
    return GetMessageW(&message, nullptr, 0, 0) > 0;
}

// The key box holds no typed text and has no menu: the form has its keys.
LRESULT CALLBACK keyBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR subclass,
                            DWORD_PTR /*data*/) {
    if (message == WM_CHAR || message == WM_CONTEXTMENU) return 0;
    if (message == WM_NCDESTROY) RemoveWindowSubclass(box, keyBoxProc, subclass);
    return DefSubclassProc(box, message, wParam, lParam);
}

bool shown(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

COLORREF colourRef(form::Colour colour) { return RGB(colour.red, colour.green, colour.blue); }

// The window class and styles of each kind of control. Neither button is the default or the
// cancel button: Enter and Esc in the key box reach the key box. The list chooses only, and
// its drop-down shows every item. WS_CLIPSIBLINGS: the key box draws nothing over the frame
// in front of it.
struct NativeKind {
    const wchar_t* windowClass;
    DWORD style;
};

NativeKind nativeKind(form::ControlKind kind) {
    switch (kind) {
        case form::ControlKind::KeyBox:
            return {WC_EDITW, WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | WS_BORDER};
        case form::ControlKind::Label:
            return {WC_STATICW, SS_OWNERDRAW};
        case form::ControlKind::List:
            return {WC_COMBOBOXW,
                    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT};
        case form::ControlKind::Button:
            return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON};
        case form::ControlKind::Frame:
            return {kFrameClass, WS_CLIPSIBLINGS | WS_CLIPCHILDREN};
        case form::ControlKind::Picture:
            break;
    }
    return {nullptr, 0};
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance) : instance_(instance) {
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    formClass.lpfnWndProc = formProc;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(CANGJIE_IDI_PROGRAM));
    formClass.lpszClassName = kForm1Class;
    RegisterClassExW(&formClass);
    WNDCLASSEXW frameClass = formClass;
    frameClass.lpfnWndProc = frameProc;
    frameClass.hIcon = nullptr;
    frameClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frameClass.lpszClassName = kFrameClass;
    RegisterClassExW(&frameClass);

    // Placed for the DPI of the screen it opens on once it exists (onCreate).
    const UINT systemDpi = GetDpiForSystem();
    RECT outer{0, 0, MulDiv(form::kClientSize.width, static_cast<int>(systemDpi), 96),
               MulDiv(form::kClientSize.height, static_cast<int>(systemDpi), 96)};
    AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, 0, systemDpi);
    CreateWindowExW(0, kForm1Class, widened(form::texts::kCaption).c_str(), kFormStyle,
                    CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                    outer.bottom - outer.top, nullptr, nullptr, instance, this);
}

MainWindow::~MainWindow() {
    if (finePeriod_) timeEndPeriod(1);
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void MainWindow::onCreate() {
    for (const form::Control& row : form::kControls) native(row.id).hwnd = createControl(row);
    const UINT dpi = GetDpiForWindow(hwnd_);
    applyDpi(dpi);
    if (dpi == GetDpiForSystem()) return;
    RECT outer{0, 0, scaled(form::kClientSize.width), scaled(form::kClientSize.height)};
    AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, 0, dpi);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A control's native window, in front of those made before it, as the table stacks them.
HWND MainWindow::createControl(const form::Control& row) {
    if (row.kind == form::ControlKind::Picture) {
        native(row.id).picture.setVisible(row.visible);
        return nullptr;
    }
    const NativeKind kind = nativeKind(row.kind);
    HWND const parent = row.inFrame ? hwndOf(form::ControlId::Frame2) : hwnd_;
    const DWORD style = WS_CHILD | kind.style | (row.visible ? WS_VISIBLE : 0);
    HWND const hwnd = CreateWindowExW(
        0, kind.windowClass, widened(row.text).c_str(), style, 0, 0, 0, 0, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(nativeId(row.id))), instance_, nullptr);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (row.kind == form::ControlKind::Frame) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    } else if (row.kind == form::ControlKind::List) {
        for (const std::string_view item : form::kListItems) {
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widened(item).c_str()));
        }
        SendMessageW(hwnd, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    } else if (row.kind == form::ControlKind::KeyBox) {
        SetWindowSubclass(hwnd, keyBoxProc, kKeyBoxSubclassId, 0);
        // A learner whose Cangjie input method is on must still reach the drill with plain
        // letter keys: no input method context, so key events come straight from the keyboard.
        ImmAssociateContextEx(hwnd, nullptr, 0);
    }
    return hwnd;
}

RECT MainWindow::scaled(layout::Rect rect) const {
    return {scaled(rect.left), scaled(rect.top), scaled(rect.right()), scaled(rect.bottom())};
}

void MainWindow::applyDpi(UINT dpi) {
    dpi_ = dpi;
    // The old fonts go once no control uses them.
    FontSet fonts(dpi);
    for (const form::Control& row : form::kControls) {
        if (HWND const hwnd = hwndOf(row.id))
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.get(row.font)), FALSE);
    }
    fonts_ = std::move(fonts);
    for (const form::Control& row : form::kControls) place(row);
    background_ =
        paintedBackground({scaled(form::kClientSize.width), scaled(form::kClientSize.height)}, dpi);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::place(const form::Control& row) {
    const RECT box = scaled(row.rect);
    Native& control = native(row.id);
    if (row.kind == form::ControlKind::Picture) {
        control.picture.fit({box.right - box.left, box.bottom - box.top});
        return;
    }
    int height = box.bottom - box.top;
    if (row.kind == form::ControlKind::List) {
        // The drop-down below the box, room for every item.
        const auto itemHeight =
            static_cast<int>(SendMessageW(control.hwnd, CB_GETITEMHEIGHT, 0, 0));
        height += static_cast<int>(form::kListItems.size()) * itemHeight +
                  2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi_);
    }
    MoveWindow(control.hwnd, box.left, box.top, box.right - box.left, height, FALSE);
}

void MainWindow::show(int showCommand) {
    if (hwnd_ == nullptr) return;
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    focus(form::kFocusOrder.front());
}

int MainWindow::run() {
    while (deliverNext(nullptr)) {
    }
    return exitStatus_;
}

bool MainWindow::deliverNext(HWND box) {
    MSG message{};
    if (!takeMessage(message)) {
        exitStatus_ = static_cast<int>(message.wParam);
        if (box != nullptr) PostQuitMessage(exitStatus_);  // for the loops the box runs in
        return false;
    }
    if (!keyUsed(message) && (box == nullptr || !IsDialogMessageW(box, &message))) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A box takes the focus away from the window before its owner hears of it.
    HWND const focus = GetFocus();
    if (hwnd_ != nullptr && focus != nullptr && IsChild(hwnd_, focus)) lastFocus_ = focus;
    return true;
}

bool MainWindow::keyUsed(const MSG& message) {
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    // A character comes of a key already passed on: asked for as that key's repeat, so that
    // one whose key went down elsewhere does nothing here.
    const bool character = message.message == WM_CHAR || message.message == WM_SYSCHAR ||
                           message.message == WM_DEADCHAR || message.message == WM_SYSDEADCHAR;
    if (form_ == nullptr || hwnd_ == nullptr || !(down || up || character)) return false;
    const auto scanCode = static_cast<UINT>((message.lParam >> 16) & 0xff);
    const auto code = static_cast<std::int16_t>(
        character ? MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK) : message.wParam);
    if (code == 0) return false;  // a character no key typed (pasted, an input method's)
    // Bit 30: the key was already down.
    const form::KeyPress key{code, shiftState(), character || (message.lParam & (1L << 30)) != 0};
    const bool inWindow = message.hwnd == hwnd_ || IsChild(hwnd_, message.hwnd);
    form::KeyOutcome outcome{};
    if (inWindow) {
        outcome = up ? form_->keyUp(keyControl(), code) : form_->keyDown(keyControl(), key);
    } else {
        outcome = up ? form_->boxKeyUp(code) : form_->boxKeyDown(key);
    }
    return outcome == form::KeyOutcome::Used;
}

form::ControlId MainWindow::keyControl() const {
    // Start disabled with the focus loses it: the keys go to the window itself.
    if (const std::optional<form::ControlId> control = focused()) return *control;
    if (const form::Control* const row = rowOf(lastFocus_)) return row->id;
    return form::kFocusOrder.front();
}

const form::Control* MainWindow::rowOf(HWND hwnd) const {
    if (hwnd == nullptr) return nullptr;
    for (const form::Control& row : form::kControls) {
        if (hwndOf(row.id) == hwnd) return &row;
    }
    return nullptr;
}

void MainWindow::clicked(int id) {
    const std::optional<form::ControlId> control = controlOfNativeId(id);
    if (form_ != nullptr && control && form::control(*control).kind == form::ControlKind::Button)
        form_->clicked(*control);
}

void MainWindow::timerFired(UINT_PTR id) {
    for (const form::TimerId timer : {form::TimerId::Timer1, form::TimerId::Timer2}) {
        if (form_ != nullptr && id == nativeTimer(timer)) form_->timerFired(timer);
    }
}

// --- what the form asks -------------------------------------------------------------------

void MainWindow::setText(form::ControlId control, std::string_view text) {
    HWND const hwnd = hwndOf(control);
    if (hwnd == nullptr) return;
    const std::wstring wide = widened(text);
    // An owner-drawn label repaints whenever its text is set.
    if (textOf(hwnd) != wide) SetWindowTextW(hwnd, wide.c_str());
}

void MainWindow::click(form::ControlId button) {
    // Pressed and let go as the mouse would: the button tells the window with WM_COMMAND.
    SendMessageW(hwndOf(button), BM_CLICK, 0, 0);
}

void MainWindow::setEnabled(form::ControlId control, bool enabled) {
    if (HWND const hwnd = hwndOf(control)) EnableWindow(hwnd, enabled);
}

void MainWindow::setVisible(form::ControlId control, bool visible) {
    const form::Control& row = form::control(control);
    Native& target = native(control);
    if (row.kind == form::ControlKind::Picture) {
        if (target.picture.visible() == visible) return;
        target.picture.setVisible(visible);
    } else if (target.hwnd != nullptr) {
        if (shown(target.hwnd) == visible) return;
        ShowWindow(target.hwnd, visible ? SW_SHOWNA : SW_HIDE);
    }
    repaint(row);
}

void MainWindow::setPicture(form::ControlId control, const bitmap::Picture* picture) {
    const form::Control& row = form::control(control);
    const RECT box = scaled(row.rect);
    native(control).picture.set(picture, {box.right - box.left, box.bottom - box.top});
    repaint(row);
}

int MainWindow::listIndex() const {
    return static_cast<int>(SendMessageW(hwndOf(form::ControlId::Combo1), CB_GETCURSEL, 0, 0));
}

std::optional<form::ControlId> MainWindow::focused() const {
    const form::Control* const row = rowOf(GetFocus());
    if (row == nullptr) return std::nullopt;
    return row->id;
}

void MainWindow::focus(form::ControlId control) {
    if (HWND const hwnd = hwndOf(control)) SetFocus(hwnd);
}

void MainWindow::closePopups() {
    for (const form::Control& row : form::kControls) {
        HWND const hwnd = hwndOf(row.id);
        if (row.kind == form::ControlKind::List && SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

void MainWindow::startTimer(form::TimerId timer) {
    if (hwnd_ == nullptr) return;
    // The system's timers step in about 16 ms: a 100 ms period would come every 109 ms and a
    // minute's drill would last 65 s. While the clock runs they step in 1 ms.
    if (timer == form::TimerId::Timer1 && !finePeriod_) {
        timeBeginPeriod(1);
        finePeriod_ = true;
    }
    SetTimer(hwnd_, nativeTimer(timer), static_cast<UINT>(form::periodOf(timer)), nullptr);
}

void MainWindow::stopTimer(form::TimerId timer) {
    if (hwnd_ != nullptr) KillTimer(hwnd_, nativeTimer(timer));
    if (timer == form::TimerId::Timer1 && finePeriod_) {
        timeEndPeriod(1);
        finePeriod_ = false;
    }
}

void MainWindow::runMessageBox(std::string_view text, drill::MessageStyle style,
                               std::string_view title) {
    winface::runMessageBox(instance_, hwnd_, widened(text), widened(title), style,
                           [this](HWND box) { return deliverNext(box); });
}

std::string MainWindow::runInputBox(std::string_view prompt, std::string_view title) {
    return narrowed(winface::runInputBox(instance_, hwnd_, widened(prompt), widened(title),
                                         [this](HWND box) { return deliverNext(box); }));
}

void MainWindow::warn(std::string_view line) {
    // Standard error when started from a console (or Wine), the debugger's output otherwise.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
    OutputDebugStringW(widened(std::string(line).append("\n")).c_str());
}

void MainWindow::end() {
    // Its WM_DESTROY posts the quit message, which also ends any box's loop.
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

// --- painting -----------------------------------------------------------------------------

void MainWindow::repaint(const form::Control& row) {
    if (hwnd_ == nullptr) return;
    if (row.inFrame) {
        InvalidateRect(hwndOf(row.id), nullptr, FALSE);
        return;
    }
    const RECT area = scaled(row.rect);
    RedrawWindow(hwnd_, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::paint() {
    PAINTSTRUCT paint{};
    HDC const dc = BeginPaint(hwnd_, &paint);
    const RECT& area = paint.rcPaint;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width > 0 && height > 0) {
        // Drawn off screen, then shown at once.
        const UniqueMemoryDc buffer(CreateCompatibleDC(dc));
        const UniqueBitmap surface(CreateCompatibleBitmap(dc, width, height));
        const Selection selected(buffer.get(), surface.get());
        SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
        paintScene(buffer.get(), area);
        SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
        BitBlt(dc, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
    }
    EndPaint(hwnd_, &paint);
}

void MainWindow::paintScene(HDC dc, const RECT& area) {
    if (background_ != nullptr) {
        const UniqueMemoryDc source(CreateCompatibleDC(dc));
        const Selection selected(source.get(), background_.get());
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top,
               source.get(), area.left, area.top, SRCCOPY);
    }
    // The pictures and the labels' texts, back to front as the table stacks them.
    for (const form::Control& row : form::kControls) {
        const RECT box = scaled(row.rect);
        RECT overlap{};
        if (row.inFrame || !IntersectRect(&overlap, &box, &area)) continue;
        if (row.kind == form::ControlKind::Picture) {
            native(row.id).picture.paint(dc, {box.left, box.top});
        } else if (row.kind == form::ControlKind::Label && shown(hwndOf(row.id))) {
            paintLabelText(dc, row, box);
        }
    }
}

void MainWindow::paintLabelText(HDC dc, const form::Control& row, const RECT& box) {
    const Selection fontSelected(dc, fonts_.get(row.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, row.colour ? colourRef(*row.colour) : GetSysColor(COLOR_WINDOWTEXT));
    // The face at its own weight spaces the characters (see drawLabelText).
    const form::FontChoice spacing{row.font.face, row.font.points, false};
    drawLabelText(dc, textOf(hwndOf(row.id)), box, row.align, row.lineStep, fonts_.get(spacing));
}

void MainWindow::drawLabel(const DRAWITEMSTRUCT& item) {
    const form::Control* const row = rowOf(item.hwndItem);
    if (row == nullptr) return;
    const RECT& box = item.rcItem;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Drawn off screen, then shown at once: a label rewritten every tick does not flicker.
    const UniqueMemoryDc dc(CreateCompatibleDC(item.hDC));
    const UniqueBitmap surface(CreateCompatibleBitmap(item.hDC, width, height));
    const Selection surfaceSelected(dc.get(), surface.get());
    const RECT all{0, 0, width, height};
    if (row->inFrame) {
        // Opaque, in the frame's own panel colour.
        FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
        paintLabelText(dc.get(), *row, all);
    } else {
        // The window's scene where the label lies: the background, the pictures and every
        // label's text, this one's included (labels that overlap all show).
        const RECT place = scaled(row->rect);
        SetViewportOrgEx(dc.get(), -place.left, -place.top, nullptr);
        paintScene(dc.get(), place);
        SetViewportOrgEx(dc.get(), 0, 0, nullptr);
    }
    BitBlt(item.hDC, box.left, box.top, width, height, dc.get(), 0, 0, SRCCOPY);
}

void MainWindow::paintFrame(HWND frame) {
    PAINTSTRUCT paint{};
    HDC const dc = BeginPaint(frame, &paint);
    RECT client{};
    GetClientRect(frame, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const form::Control* const row = rowOf(frame);
    const Selection fontSelected(dc, fonts_.get(row != nullptr ? row->font : form::kToolkitFont));
    const std::wstring title = textOf(frame);
    SIZE titleSize{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &titleSize);
    RECT edge{client.left, client.top + titleSize.cy / 2, client.right, client.bottom};
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // The title on the frame's top edge, a little in from its left, as Windows draws it.
    const int titleLeft = scaled(8);
    const RECT titleBox{titleLeft - scaled(2), 0, titleLeft + titleSize.cx + scaled(2),
                        titleSize.cy};
    ExtTextOutW(dc, titleLeft, 0, ETO_OPAQUE, &titleBox, title.c_str(),
                static_cast<UINT>(title.size()), nullptr);
    EndPaint(frame, &paint);
}

// --- the system's events ------------------------------------------------------------------

LRESULT CALLBACK MainWindow::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* const self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* const self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND const hwnd = hwnd_;
    switch (message) {
        case WM_CREATE:
            onCreate();
            return 0;
        case WM_DPICHANGED: {
            applyDpi(HIWORD(wParam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_PAINT:
            paint();
            return 0;
        case WM_DRAWITEM:
            drawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) clicked(LOWORD(wParam));
            return 0;
        case WM_TIMER:
            timerFired(wParam);
            return 0;
        case WM_SETFOCUS:
            // Activated, the window hands the focus on to the control that had it last, as a
            // dialog does: the key box keeps the keys after a box, whenever the system gets
            // round to activating the window again.
            SetFocus(lastFocus_ != nullptr && IsChild(hwnd_, lastFocus_)
                         ? lastFocus_
                         : hwndOf(form::kFocusOrder.front()));
            return 0;
        case WM_CLOSE:
            // The close box ends the program at once, like Exit.
            if (form_ != nullptr) {
                form_->closeRequested();
            } else {
                end();
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            hwnd_ = nullptr;
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* const self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr) {
        if (message == WM_PAINT) {
            self->paintFrame(hwnd);
            return 0;
        }
        if (message == WM_DRAWITEM) {
            self->drawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace winface
