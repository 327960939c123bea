// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 on the Win32 API: the platform half of the form. It makes the native controls from
// the form's table, draws them, names the system's events for the form and does what the
// form asks; the form holds every rule.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_controls.h"
#include "form/form_platform.h"
#include "win32/gdi_handles.h"
#include "win32/picture_box.h"
#include "win32/window_fonts.h"

namespace form {
class DrillForm;
}

namespace winface {

class MainWindow final : public form::FormPlatform {
public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // The form the window's events go to. Attach it before it loads.
    void attach(form::DrillForm& form) { form_ = &form; }
    void show(int showCommand);
    // The message loop, until the window is gone; its exit status.
    int run();

    // form::FormPlatform
    void setText(form::ControlId control, std::string_view text) override;
    void setEnabled(form::ControlId control, bool enabled) override;
    void setVisible(form::ControlId control, bool visible) override;
    void setPicture(form::ControlId control, const bitmap::Picture* picture) override;
    void click(form::ControlId button) override;
    int listIndex() const override;
    std::optional<form::ControlId> focused() const override;
    void focus(form::ControlId control) override;
    void closePopups() override;
    void startTimer(form::TimerId timer) override;
    void stopTimer(form::TimerId timer) override;
    void runMessageBox(std::string_view text, drill::MessageStyle style,
                       std::string_view title) override;
    std::string runInputBox(std::string_view prompt, std::string_view title) override;
    void warn(std::string_view line) override;
    void end() override;

private:
    // A control of the form's table as the window made it.
    struct Native {
        HWND hwnd = nullptr;  // none for a picture: the window draws it
        PictureBox picture;   // a picture's
    };

    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK frameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Takes the next message and delivers it, with the box open if any: the main loop's and
    // every box's step. False once the program quits.
    bool deliverNext(HWND box);
    // Hands a key message to the form before anything else sees it: true when the form uses
    // it up, and the system must neither translate nor deliver it.
    bool keyUsed(const MSG& message);
    // The control the window's keys go to: the one with the focus, or the one that had it.
    form::ControlId keyControl() const;
    void clicked(int nativeId);
    void timerFired(UINT_PTR nativeTimer);

    void onCreate();
    HWND createControl(const form::Control& row);
    // Fonts, places, pictures and the background for the window's DPI.
    void applyDpi(UINT dpi);
    void place(const form::Control& row);
    int scaled(int pixels) const { return MulDiv(pixels, static_cast<int>(dpi_), 96); }
    RECT scaled(layout::Rect rect) const;

    // The window's own paint: the background, the pictures and the texts of the labels on
    // it, in the given area.
    void paint();
    void paintScene(HDC dc, const RECT& area);
    void paintLabelText(HDC dc, const form::Control& row, const RECT& box);
    void paintFrame(HWND frame);
    void drawLabel(const DRAWITEMSTRUCT& item);
    // Repaints a control's place, the labels over it included.
    void repaint(const form::Control& row);

    Native& native(form::ControlId control) { return controls_[static_cast<std::size_t>(control)]; }
    const Native& native(form::ControlId control) const {
        return controls_[static_cast<std::size_t>(control)];
    }
    HWND hwndOf(form::ControlId control) const { return native(control).hwnd; }
    const form::Control* rowOf(HWND hwnd) const;

    HINSTANCE instance_;
    form::DrillForm* form_ = nullptr;
    HWND hwnd_ = nullptr;
    // By the controls' ids, which number the table's rows.
    std::array<Native, form::kControls.size()> controls_{};
    UINT dpi_ = 96;
    FontSet fonts_;
    UniqueBitmap background_;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window went inactive
    bool finePeriod_ = false;   // the system's timers step in 1 ms
    int exitStatus_ = 0;        // the quit message's
};

}  // namespace winface
