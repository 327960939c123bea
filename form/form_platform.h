// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a face does for the form: the platform half of the window. The form decides; the face
// draws, runs the platform's timers and boxes, and ends. Every call names a control by its
// row in the control table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bitmap/bitmap_pixels.h"
#include "drill/drill_window.h"
#include "drill/number_rules.h"
#include "form/form_controls.h"

namespace form {

// The longest text the input box need take: the drill refuses a longer one.
using drill::kTypedTextMaxLength;

class FormPlatform {
public:
    virtual ~FormPlatform() = default;

    virtual void setText(ControlId control, std::string_view text) = 0;
    virtual void setEnabled(ControlId control, bool enabled) = 0;
    virtual void setVisible(ControlId control, bool visible) = 0;
    // Shows the picture stretched to the control's rectangle, or nothing for none.
    virtual void setPicture(ControlId control, const bitmap::Picture* picture) = 0;

    // Clicks the push button as the mouse would, Enter or Space having pressed it: the
    // face's click comes back to the form as clicked().
    virtual void click(ControlId button) = 0;

    // Combo1's chosen item, -1 for none.
    virtual int listIndex() const = 0;
    // The control that has the keyboard focus, if it is one of the window's.
    virtual std::optional<ControlId> focused() const = 0;
    virtual void focus(ControlId control) = 0;
    // Closes the list's drop-down and any other popup of the window that is open: an open
    // popup takes the keys whoever has the focus.
    virtual void closePopups() = 0;

    // Starts the timer with its period from now, or stops it; the form starts only a stopped
    // timer.
    virtual void startTimer(TimerId timer) = 0;
    virtual void stopTimer(TimerId timer) = 0;

    // Modal boxes over the window, with the form's texts on their buttons. Each returns when
    // the learner has closed it; the input box gives the text typed, or an empty text when
    // it was cancelled.
    virtual void runMessageBox(std::string_view text, drill::MessageStyle style,
                               std::string_view title) = 0;
    virtual std::string runInputBox(std::string_view prompt, std::string_view title) = 0;

    // A line for the program's log (standard error on the desktop, the console in a page).
    virtual void warn(std::string_view line) = 0;

    // Closes the window and leaves the event loop, any box's included.
    virtual void end() = 0;
};

}  // namespace form
