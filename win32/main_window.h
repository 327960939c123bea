// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 on the Win32 API: its controls and timers, their events routed to the drill
// controller.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "drill/drill_window.h"
#include "layout/geometry.h"
#include "win32/gdi_handles.h"
#include "win32/label_text.h"
#include "win32/picture_box.h"
#include "win32/window_fonts.h"

namespace drill {
class DrillController;
}

namespace winface {

class MainWindow final : public drill::DrillWindow {
public:
    // pictureFolder: where the marks and prompts are read from, ending in a backslash.
    MainWindow(HINSTANCE instance, std::wstring pictureFolder);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The handlers the window's events go to.
    void connect(drill::DrillController& controller) { controller_ = &controller; }
    // Window load: asks for the marks. Call once, connected, before show(); afterwards
    // programEnded() says whether the window gave up.
    void load();
    bool programEnded() const { return ended_; }
    void show(int showCommand);
    // The message loop, until the program ends; its exit status.
    int run();

    // drill::DrillWindow
    int comboListIndex() const override;
    void setStartEnabled(bool enabled) override;
    void focusKeyBox() override;
    void setKeyBoxText(std::string_view text) override;
    void setLabelText(drill::Label label, std::string_view text) override;
    bool isClockTimerEnabled() const override { return clockEnabled_; }
    void setClockTimerEnabled(bool enabled) override;
    void setMarkTimerEnabled(bool enabled) override;
    void setCorrectMarkVisible(bool visible) override;
    void setWrongMarkVisible(bool visible) override;
    std::optional<std::string> loadMarkPictures() override;
    void showPromptPicture(std::string_view pictureName) override;
    void showMessageBox(std::string_view text, drill::MessageStyle style,
                        std::string_view title) override;
    std::string showInputBox(std::string_view prompt, std::string_view title) override;
    void endProgram() override;

private:
    enum class LabelFont { Counter, Hint, Banner };
    struct LabelStyle {
        Align align;
        LabelFont font;
        bool black = false;  // set to black, rather than the default text colour
        bool tight = false;  // lines one em apart
    };
    // A label of the form, drawn by the window (owner-drawn): transparent on the window, its
    // text part of the window's scene (so that labels that overlap all show), or opaque in
    // the frame.
    struct LabelInfo {
        int id;
        HWND hwnd;
        layout::Rect rect;
        LabelStyle style;
        bool inFrame;
    };
    // A child window and where the layout puts it (relative to its container).
    struct Placed {
        HWND hwnd;
        layout::Rect rect;
        int listHeight;  // the duration list's drop-down below its box, at 96 dpi
    };

    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK keyBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR subclass, DWORD_PTR self);
    LRESULT handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT keyBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
    // A keyboard message the loop handles before its control: the hold after Start, Tab
    // between the controls, Enter on a button. True when it is used up.
    bool preTranslate(const MSG& message);

    void createControls();
    HWND addChild(HWND parent, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                  int id, layout::Rect rect, int listHeight = 0);
    void addLabel(int id, std::string_view text, layout::Rect rect, LabelStyle style,
                  bool inFrame = false);
    // Fonts, places and pictures for the window's DPI.
    void applyDpi(UINT dpi);
    int scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
    RECT scaled(layout::Rect rect) const;
    HFONT fontFor(LabelFont font) const;

    // The window's own paint: the background, the pictures and the texts of the labels on
    // it, in the given area.
    void paintScene(HDC dc, const RECT& area) const;
    void paintLabelText(HDC dc, const LabelInfo& label, const RECT& box) const;
    void paintFrame(HWND frame);
    void drawLabel(const DRAWITEMSTRUCT& item);
    // Repaints an area of the window, the labels over it included.
    void repaint(layout::Rect rect);
    void setTimer(UINT_PTR id, UINT intervalMs, bool enabled, bool& flag);
    template <typename Handler, typename... Args>
    void route(Handler handler, Args... args);

    HINSTANCE instance_;
    std::wstring pictureFolder_;
    drill::DrillController* controller_ = nullptr;
    HWND hwnd_ = nullptr;
    HWND command1_ = nullptr;
    HWND command2_ = nullptr;
    HWND combo1_ = nullptr;
    HWND frame2_ = nullptr;
    HWND text1_ = nullptr;
    std::vector<Placed> placed_;
    std::vector<LabelInfo> labels_;
    UINT dpi_ = 96;
    UniqueFont counterFont_;
    UniqueFont hintFont_;
    UniqueFont bannerFont_;
    UniqueFont controlFont_;
    PictureBox image1_;          // the correct mark, in front of
    PictureBox image2_;          // the incorrect mark, in the same place
    PictureBox image3_;          // the prompt
    bool clockEnabled_ = false;  // Timer1, the drill's running flag
    bool markEnabled_ = false;   // Timer2
    bool holding_ = false;       // keys wait from Start to the first tick
    int modalDepth_ = 0;         // message and input boxes open
    bool ended_ = false;
};

}  // namespace winface
