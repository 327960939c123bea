// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser's half of the window: what the form asks, done by the page's script (face.js),
// which draws the controls, runs the browser's timers and shows the boxes in the page.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_platform.h"

namespace web {

class PagePlatform final : public form::FormPlatform {
public:
    // Builds the page's controls from the form's table, and paints the background.
    PagePlatform();

    // Where the timers' ticks go that come while a box waits: they run inside its wait, as
    // in a desktop's modal loop, so that a box a tick opens shows over the one open.
    void onTick(std::function<void(form::TimerId)> tick) { tick_ = std::move(tick); }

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
    // Waits until the box is closed, running the ticks that come meanwhile; gives the text
    // typed into an input box.
    std::string waitFor(int box);

    std::function<void(form::TimerId)> tick_;
};

}  // namespace web
