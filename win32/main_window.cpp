// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/main_window.h"

#include <commctrl.h>
#include <imm.h>
#include <mmsystem.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "drill/drill_controller.h"
#include "drill/duration_list.h"
#include "drill/mark_pictures.h"
#include "drill/texts.h"
#include "layout/form1_layout.h"
#include "layout/form1_texts.h"
#include "win32/control_ids.h"
#include "win32/input_box.h"
#include "win32/message_box.h"
#include "win32/wide_text.h"

namespace winface {
namespace {

constexpr UINT_PTR kClockTimerId = 1;  // Timer1
constexpr UINT_PTR kMarkTimerId = 2;   // Timer2
constexpr UINT kClockIntervalMs = 100;
constexpr UINT kMarkIntervalMs = 1000;
constexpr UINT_PTR kKeyBoxSubclassId = 1;

// The plain field the background's figures stand on.
constexpr COLORREF kField = RGB(0x3b, 0x8a, 0x3b);

// A fixed border: no resizing and no maximise box.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

std::wstring textOf(HWND hwnd) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool isKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
           message == WM_SYSKEYDOWN || message == WM_SYSKEYUP || message == WM_SYSCHAR ||
           message == WM_DEADCHAR || message == WM_SYSDEADCHAR;
}

// The shift state the drill's key handler takes: 1 Shift, 2 Ctrl, 4 Alt.
std::int16_t shiftState() {
    std::int16_t state = 0;
    if (GetKeyState(VK_SHIFT) < 0) state |= 1;
    if (GetKeyState(VK_CONTROL) < 0) state |= 2;
    if (GetKeyState(VK_MENU) < 0) state |= 4;
    return state;
}

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, std::wstring pictureFolder)
    : instance_(instance), pictureFolder_(std::move(pictureFolder)) {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    form.lpszClassName = kForm1Class;
    RegisterClassExW(&form);
    WNDCLASSEXW frame = form;
    frame.lpfnWndProc = frameProc;
    frame.hIcon = nullptr;
    frame.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    frame.lpszClassName = kFrameClass;
    RegisterClassExW(&frame);

    // Placed for the DPI of the screen it opens on once it exists (applyDpi).
    const UINT systemDpi = GetDpiForSystem();
    RECT outer{0, 0, MulDiv(layout::kClientSize.width, static_cast<int>(systemDpi), 96),
               MulDiv(layout::kClientSize.height, static_cast<int>(systemDpi), 96)};
    AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, 0, systemDpi);
    CreateWindowExW(0, kForm1Class, widened(window::kCaption).c_str(), kFormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                    nullptr, instance, this);
}

MainWindow::~MainWindow() {
    if (clockEnabled_) timeEndPeriod(1);
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

void MainWindow::createControls() {
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // The fixed labels first, then the controls in their focus order: Start, Exit, the list,
    // the key box (a dialog's Tab follows the order in which the controls were made).
    addLabel(kBannerTitleId, window::kBannerTitle, layout::kBannerTitle,
             {Align::Centre, LabelFont::Banner, true});
    addLabel(kBannerNameId, window::kBannerName, layout::kBannerName,
             {Align::Left, LabelFont::Banner, true});
    addLabel(kCreditId, window::kCreditLine, layout::kCredit,
             {Align::Right, LabelFont::Banner, true, true});
    addLabel(kEscHintId, window::kEscHint, layout::kEscHint, {Align::Right, LabelFont::Hint, true});
    addLabel(kDurationHintId, window::kDurationHint, layout::kDurationHint,
             {Align::Left, LabelFont::Hint, true});

    // Neither button is the default or the cancel button: Enter and Esc in the key box
    // reach the key box.
    command1_ = addChild(hwnd_, WC_BUTTONW, widened(window::kStartText),
                         child | WS_TABSTOP | BS_PUSHBUTTON, kCommand1Id, layout::kCommand1);
    command2_ = addChild(hwnd_, WC_BUTTONW, widened(window::kExitText),
                         child | WS_TABSTOP | BS_PUSHBUTTON, kCommand2Id, layout::kCommand2);
    // Choose only, no item chosen; its drop-down shows every item.
    constexpr int kListHeight = 7 * 18 + 4;
    combo1_ = addChild(hwnd_, WC_COMBOBOXW, L"",
                       child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT,
                       kCombo1Id, layout::kCombo1, kListHeight);
    for (const drill::DurationItem& item : drill::kDurationItems) {
        SendMessageW(combo1_, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(widened(item.label).c_str()));
    }
    SendMessageW(combo1_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);

    const layout::Rect live[] = {layout::kLabel1, layout::kLabel2, layout::kLabel3};
    for (int i = 0; i < 3; ++i) {
        addLabel(kLabel1Id + i, window::kLiveLabelText, live[i], {Align::Left, LabelFont::Counter});
    }

    // The frame is opaque and made before the key box, so that it lies in front of it and
    // hides it; the key box stays visible and enabled behind it, to take the focus.
    frame2_ = addChild(hwnd_, kFrameClass, widened(window::kResultsTitle),
                       child | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, kFrame2Id, layout::kFrame2);
    SetWindowLongPtrW(frame2_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    const std::string_view captions[] = {drill::kResultCorrectCaption, drill::kResultWrongCaption,
                                         drill::kResultSpeedCaption, drill::kResultTimeCaption};
    const layout::Rect inFrame[] = {layout::kLabel4, layout::kLabel5, layout::kLabel6,
                                    layout::kLabel7};
    for (int i = 0; i < 4; ++i) {
        addLabel(kLabel1Id + 3 + i, captions[i], inFrame[i], {Align::Left, LabelFont::Counter},
                 true);
    }

    // WS_CLIPSIBLINGS: the key box draws nothing over the frame in front of it.
    text1_ = addChild(hwnd_, WC_EDITW, L"",
                      child | WS_TABSTOP | WS_CLIPSIBLINGS | ES_AUTOHSCROLL | WS_BORDER, kText1Id,
                      layout::kText1);
    SetWindowPos(text1_, frame2_, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowSubclass(text1_, keyBoxProc, kKeyBoxSubclassId, reinterpret_cast<DWORD_PTR>(this));
    // A learner whose Cangjie input method is on must still reach the drill with plain
    // letter keys: no input method context, so key events come straight from the keyboard.
    ImmAssociateContextEx(text1_, nullptr, 0);
}

HWND MainWindow::addChild(HWND parent, const wchar_t* windowClass, const std::wstring& text,
                          DWORD style, int id, layout::Rect rect, int listHeight) {
    HWND const hwnd =
        CreateWindowExW(0, windowClass, text.c_str(), style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    placed_.push_back({hwnd, rect, listHeight});
    return hwnd;
}

void MainWindow::addLabel(int id, std::string_view text, layout::Rect rect, LabelStyle style,
                          bool inFrame) {
    HWND const hwnd = addChild(inFrame ? frame2_ : hwnd_, WC_STATICW, widened(text),
                               WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, id, rect);
    labels_.push_back({id, hwnd, rect, style, inFrame});
}

RECT MainWindow::scaled(layout::Rect rect) const {
    return {scaled(rect.left), scaled(rect.top), scaled(rect.right()), scaled(rect.bottom())};
}

HFONT MainWindow::fontFor(LabelFont font) const {
    switch (font) {
        case LabelFont::Hint:
            return hintFont_.get();
        case LabelFont::Banner:
            return bannerFont_.get();
        case LabelFont::Counter:
            break;
    }
    return counterFont_.get();
}

void MainWindow::applyDpi(UINT dpi) {
    dpi_ = dpi;
    counterFont_ = createFont(kCounterFont, dpi);
    hintFont_ = createFont(kHintFont, dpi);
    bannerFont_ = createFont(kBannerFont, dpi);
    controlFont_ = createFont(kControlFont, dpi);
    for (const Placed& placed : placed_) {
        const RECT box = scaled(placed.rect);
        const int height = box.bottom - box.top + scaled(placed.listHeight);
        MoveWindow(placed.hwnd, box.left, box.top, box.right - box.left, height, FALSE);
    }
    for (HWND const button : {command1_, command2_}) {
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(counterFont_.get()), FALSE);
    }
    for (HWND const control : {combo1_, text1_}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont_.get()), FALSE);
    }
    // The list's closed box keeps the form's height, whatever its font.
    const RECT comboBox = scaled(layout::kCombo1);
    SendMessageW(combo1_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
                 comboBox.bottom - comboBox.top - scaled(6));
    const auto sizeOf = [this](layout::Rect rect) {
        return SIZE{scaled(rect.width), scaled(rect.height)};
    };
    image1_.refit(sizeOf(layout::kMark));
    image2_.refit(sizeOf(layout::kMark));
    image3_.refit(sizeOf(layout::kImage3));
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void MainWindow::load() { route(&drill::DrillController::WindowLoad); }

void MainWindow::show(int showCommand) {
    if (ended_) return;
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    // Start has the focus when the window opens, so Space or Enter starts a drill at once.
    SetFocus(command1_);
}

int MainWindow::run() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (preTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

bool MainWindow::preTranslate(const MSG& message) {
    if (hwnd_ == nullptr || !isKeyMessage(message.message)) return false;
    if (message.hwnd != hwnd_ && !IsChild(hwnd_, message.hwnd)) return false;  // a box's own
    // Start has just disabled itself; until the first tick hands the focus to the key box, a
    // second Enter or Space (a double press) must reach no control: keys wait for the tick.
    if (holding_) return true;
    if (message.message != WM_KEYDOWN) return false;
    HWND const focus = GetFocus();
    // While the clock runs the key box keeps Tab as a drill key; otherwise Tab moves the
    // focus on, so that the keyboard can reach Start again.
    if (message.wParam == VK_TAB && !(focus == text1_ && clockEnabled_)) {
        if (HWND const next = GetNextDlgTabItem(hwnd_, focus, GetKeyState(VK_SHIFT) < 0)) {
            SetFocus(next);
        }
        return true;
    }
    if (message.wParam == VK_RETURN && (focus == command1_ || focus == command2_)) {
        SendMessageW(focus, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

template <typename Handler, typename... Args>
void MainWindow::route(Handler handler, Args... args) {
    if (!ended_ && controller_ != nullptr) (controller_->*handler)(args...);
}

int MainWindow::comboListIndex() const {
    return static_cast<int>(SendMessageW(combo1_, CB_GETCURSEL, 0, 0));
}

void MainWindow::setStartEnabled(bool enabled) { EnableWindow(command1_, enabled); }

void MainWindow::focusKeyBox() {
    // A box keeps the keyboard: the first tick after it closes gives the key box the focus.
    if (modalDepth_ > 0 || ended_) return;
    // An open list keeps the keyboard whoever has the focus: the letters would move through
    // the list while the clock runs.
    if (SendMessageW(combo1_, CB_GETDROPPEDSTATE, 0, 0) != 0) {
        SendMessageW(combo1_, CB_SHOWDROPDOWN, FALSE, 0);
    }
    if (GetFocus() != text1_) SetFocus(text1_);
}

void MainWindow::setKeyBoxText(std::string_view text) {
    SetWindowTextW(text1_, widened(text).c_str());
}

void MainWindow::setLabelText(drill::Label label, std::string_view text) {
    const int id = static_cast<int>(label);
    HWND const parent = id >= kLabel1Id + 3 ? frame2_ : hwnd_;
    const std::wstring wide = widened(text);
    HWND const hwnd = GetDlgItem(parent, id);
    if (textOf(hwnd) != wide) SetWindowTextW(hwnd, wide.c_str());
}

void MainWindow::setTimer(UINT_PTR id, UINT intervalMs, bool enabled, bool& flag) {
    // Enabling a running timer leaves its period alone: restarted by every key, Timer2 would
    // never fire while the keys come faster than one a second.
    if (enabled == flag) return;
    flag = enabled;
    if (enabled) {
        SetTimer(hwnd_, id, intervalMs, nullptr);
    } else {
        KillTimer(hwnd_, id);
    }
}

void MainWindow::setClockTimerEnabled(bool enabled) {
    if (enabled == clockEnabled_ || ended_) return;
    // The system's timers step in about 16 ms: a 100 ms period would come every 109 ms and a
    // minute's drill would last 65 s. While a drill runs they step in 1 ms.
    if (enabled) {
        timeBeginPeriod(1);
    } else {
        timeEndPeriod(1);
    }
    setTimer(kClockTimerId, kClockIntervalMs, enabled, clockEnabled_);
}

void MainWindow::setMarkTimerEnabled(bool enabled) {
    if (ended_) return;
    setTimer(kMarkTimerId, kMarkIntervalMs, enabled, markEnabled_);
}

void MainWindow::setCorrectMarkVisible(bool visible) {
    if (image1_.visible() == visible) return;
    image1_.setVisible(visible);
    repaint(layout::kMark);
}

void MainWindow::setWrongMarkVisible(bool visible) {
    if (image2_.visible() == visible) return;
    image2_.setVisible(visible);
    repaint(layout::kMark);
}

std::optional<std::string> MainWindow::loadMarkPictures() {
    const SIZE size{scaled(layout::kMark.width), scaled(layout::kMark.height)};
    std::vector<std::string> missing;
    for (auto& [box, name] : {std::pair{&image1_, drill::kCorrectMarkPicture},
                              std::pair{&image2_, drill::kIncorrectMarkPicture}}) {
        const std::string file = std::string(name) + ".bmp";
        if (!box->load(pictureFolder_ + widened(file), size)) missing.push_back(file);
    }
    repaint(layout::kMark);
    if (missing.empty()) return std::nullopt;
    // The folder as people write it, without the backslash it is kept with.
    std::wstring folder = pictureFolder_;
    if (folder.ends_with(L'\\')) folder.pop_back();
    const std::string folders[] = {narrowed(folder)};
    return drill::MissingMarksMessage(missing, folders);
}

void MainWindow::showPromptPicture(std::string_view pictureName) {
    const SIZE size{scaled(layout::kImage3.width), scaled(layout::kImage3.height)};
    // A missing or unreadable file leaves the prompt empty; the key still scores.
    image3_.load(pictureFolder_ + widened(pictureName) + L".bmp", size);
    repaint(layout::kImage3);
}

void MainWindow::showMessageBox(std::string_view text, drill::MessageStyle style,
                                std::string_view title) {
    if (ended_) return;
    ++modalDepth_;
    // The drill's styles are the message box's own icon flags.
    showMessageBoxInFont(hwnd_, widened(text), widened(title), MB_OK | static_cast<UINT>(style),
                         controlFont_.get());
    --modalDepth_;
}

std::string MainWindow::showInputBox(std::string_view prompt, std::string_view title) {
    if (ended_) return {};
    ++modalDepth_;
    const std::wstring answer = runInputBox(instance_, hwnd_, widened(prompt), widened(title));
    --modalDepth_;
    return narrowed(answer);
}

void MainWindow::endProgram() {
    if (ended_) return;
    ended_ = true;
    holding_ = false;
    if (clockEnabled_) timeEndPeriod(1);
    clockEnabled_ = false;
    markEnabled_ = false;
    if (hwnd_ == nullptr) return;
    KillTimer(hwnd_, kClockTimerId);
    KillTimer(hwnd_, kMarkTimerId);
    // Its WM_DESTROY posts the quit message, which also ends any box's loop.
    DestroyWindow(hwnd_);
}

void MainWindow::repaint(layout::Rect rect) {
    if (hwnd_ == nullptr) return;
    const RECT area = scaled(rect);
    RedrawWindow(hwnd_, &area, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::paintScene(HDC dc, const RECT& area) const {
    HBRUSH const field = CreateSolidBrush(kField);
    FillRect(dc, &area, field);
    DeleteObject(field);
    const auto topLeft = [this](layout::Rect rect) {
        return POINT{scaled(rect.left), scaled(rect.top)};
    };
    image3_.paint(dc, topLeft(layout::kImage3));
    // The incorrect mark under the correct one: when both show, the correct mark is seen.
    image2_.paint(dc, topLeft(layout::kMark));
    image1_.paint(dc, topLeft(layout::kMark));
    // The labels lie in front of the pictures, the later ones in front of the earlier.
    for (const LabelInfo& label : labels_) {
        if (label.inFrame) continue;
        const RECT box = scaled(label.rect);
        RECT overlap{};
        if (IntersectRect(&overlap, &box, &area)) paintLabelText(dc, label, box);
    }
}

void MainWindow::paintLabelText(HDC dc, const LabelInfo& label, const RECT& box) const {
    const Selection fontSelected(dc, fontFor(label.style.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.style.black ? RGB(0, 0, 0) : GetSysColor(COLOR_WINDOWTEXT));
    drawLabelText(dc, textOf(label.hwnd), box, label.style.align, label.style.tight);
}

void MainWindow::drawLabel(const DRAWITEMSTRUCT& item) {
    const auto info = std::find_if(labels_.begin(), labels_.end(),
                                   [&](const LabelInfo& l) { return l.hwnd == item.hwndItem; });
    if (info == labels_.end()) return;
    const RECT& box = item.rcItem;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // Drawn off screen, then shown at once: a label rewritten every tick does not flicker.
    const UniqueMemoryDc dc(CreateCompatibleDC(item.hDC));
    const UniqueBitmap surface(CreateCompatibleBitmap(item.hDC, width, height));
    const Selection surfaceSelected(dc.get(), surface.get());
    const RECT all{0, 0, width, height};
    if (info->inFrame) {
        // Opaque, in the frame's own panel colour.
        FillRect(dc.get(), &all, GetSysColorBrush(COLOR_BTNFACE));
        paintLabelText(dc.get(), *info, all);
    } else {
        // The window's scene where the label lies: the background, the pictures and every
        // label's text, this one's included.
        const RECT place = scaled(info->rect);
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
    const Selection fontSelected(dc, controlFont_.get());
    const std::wstring title = textOf(frame);
    SIZE titleSize{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &titleSize);
    RECT edge{client.left, client.top + titleSize.cy / 2, client.right, client.bottom};
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const int titleLeft = scaled(8);
    const RECT titleBox{titleLeft - scaled(2), 0, titleLeft + titleSize.cx + scaled(2),
                        titleSize.cy};
    ExtTextOutW(dc, titleLeft, 0, ETO_OPAQUE, &titleBox, title.c_str(),
                static_cast<UINT>(title.size()), nullptr);
    EndPaint(frame, &paint);
}

LRESULT CALLBACK MainWindow::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* const self =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* const self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->handle(hwnd, message, wParam, lParam);
}

LRESULT MainWindow::handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            createControls();
            const UINT dpi = GetDpiForWindow(hwnd_);
            applyDpi(dpi);
            if (dpi != GetDpiForSystem()) {
                RECT outer{0, 0, scaled(layout::kClientSize.width),
                           scaled(layout::kClientSize.height)};
                AdjustWindowRectExForDpi(&outer, kFormStyle, FALSE, 0, dpi);
                SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left,
                             outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return 0;
        }
        case WM_DPICHANGED: {
            applyDpi(HIWORD(wParam));
            const RECT* const suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            HDC const dc = BeginPaint(hwnd_, &paint);
            const RECT& area = paint.rcPaint;
            const int width = area.right - area.left;
            const int height = area.bottom - area.top;
            if (width > 0 && height > 0) {
                const UniqueMemoryDc buffer(CreateCompatibleDC(dc));
                const UniqueBitmap surface(CreateCompatibleBitmap(dc, width, height));
                const Selection selected(buffer.get(), surface.get());
                SetViewportOrgEx(buffer.get(), -area.left, -area.top, nullptr);
                paintScene(buffer.get(), area);
                SetViewportOrgEx(buffer.get(), 0, 0, nullptr);
                BitBlt(dc, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
            }
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_DRAWITEM:
            drawLabel(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kCommand1Id) {
                route(&drill::DrillController::StartClick);
                // Start has disabled itself and the focus has gone from it until the first
                // tick hands it to the key box: keys wait for that tick.
                if (clockEnabled_ && !ended_) holding_ = true;
                return 0;
            }
            if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kCommand2Id) {
                route(&drill::DrillController::ExitClick);
                return 0;
            }
            break;
        case WM_TIMER:
            if (wParam == kClockTimerId) {
                // From the first tick on, the key box has the keyboard and judges the keys.
                holding_ = false;
                route(&drill::DrillController::ClockTick);
            } else if (wParam == kMarkTimerId) {
                route(&drill::DrillController::MarkTimerTick);
            }
            return 0;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            break;
        case WM_CLOSE:
            // The close box ends the program at once, like Exit.
            endProgram();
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

LRESULT CALLBACK MainWindow::keyBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR /*subclass*/, DWORD_PTR self) {
    return reinterpret_cast<MainWindow*>(self)->keyBoxMessage(hwnd, message, wParam, lParam);
}

LRESULT MainWindow::keyBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            // Bit 30: the key was already down. A held key counts once.
            const bool repeat = (lParam & (1L << 30)) != 0;
            // The key codes are the Windows virtual-key codes the drill judges.
            if (!repeat) {
                route(&drill::DrillController::KeyBoxKeyDown, static_cast<std::int16_t>(wParam),
                      shiftState());
            }
            // Alt with a key still reaches the system (Alt+F4 closes the window).
            if (message == WM_SYSKEYDOWN && !ended_) {
                return DefSubclassProc(box, message, wParam, lParam);
            }
            return 0;
        }
        case WM_CHAR:
            return 0;  // the box holds no typed text
        case WM_NCDESTROY:
            RemoveWindowSubclass(box, keyBoxProc, kKeyBoxSubclassId);
            break;
        default:
            break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace winface
