// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's half of the window: what the form asks, done by the page's script (face.js),
// which draws the controls, runs the browser's timers and shows the boxes in the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/form_platform.h"

namespace web {

class PagePlatform final : public form::FormPlatform {
public:
    // Builds the page's controls from the form's table, and paints the background.
    PagePlatform();

    void setText(form::ControlId control, std::string_view text) override;
    void setEnabled(form::ControlId control, bool enabled) override;
    void setVisible(form::ControlId control, bool visible) override;
    void setPicture(form::ControlId control, const bitmap::Picture* picture) override;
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
    // A page cannot wait for a box inside another box's wait (the C++ stack waits once);
    // a box asked for while one is open is shown after it, without waiting.
    int boxesOpen_ = 0;
};

}  // namespace web
