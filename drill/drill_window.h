// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as the drill controller sees it: every control operation, the picture loads
// and the modal boxes. The form (form/drill_form.h) implements it for every face; tests
// implement it with a recorder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drill {

// The labels the controller writes, by their control names.
enum class Label { Label1 = 1, Label2, Label3, Label4, Label5, Label6, Label7 };

// Message box kinds, by the icon they show. The values are the icon flags of the Windows
// message-box styles (the information box is style 64).
enum class MessageStyle { Plain = 0, Critical = 16, Warning = 48, Information = 64 };

class DrillWindow {
public:
    virtual ~DrillWindow() = default;

    // Combo1: the selected list index, -1 when nothing is chosen.
    virtual int comboListIndex() const = 0;
    // Command1 (Start).
    virtual void setStartEnabled(bool enabled) = 0;
    // Text1, the hidden key box.
    virtual void focusKeyBox() = 0;
    virtual void setKeyBoxText(std::string_view text) = 0;
    // Label1 to Label7.
    virtual void setLabelText(Label label, std::string_view text) = 0;
    // Timer1: its enabled state is the drill's running flag.
    virtual bool isClockTimerEnabled() const = 0;
    virtual void setClockTimerEnabled(bool enabled) = 0;
    // Timer2, which hides the marks.
    virtual void setMarkTimerEnabled(bool enabled) = 0;
    // Image1 (correct mark) and Image2 (incorrect mark).
    virtual void setCorrectMarkVisible(bool visible) = 0;
    virtual void setWrongMarkVisible(bool visible) = 0;

    // Loads correct.bmp into Image1 and incorrect.bmp into Image2. Returns a message for
    // the user when either cannot be loaded, nothing on success.
    virtual std::optional<std::string> loadMarkPictures() = 0;
    // Shows "<pictureName>.bmp" in Image3, read afresh from the picture folder. A missing
    // or unreadable file leaves Image3 empty; the drill goes on.
    virtual void showPromptPicture(std::string_view pictureName) = 0;

    // Modal boxes. Both return only when the user has closed the box.
    virtual void showMessageBox(std::string_view text, MessageStyle style,
                                std::string_view title) = 0;
    // The typed text, or an empty text when the box is cancelled.
    virtual std::string showInputBox(std::string_view prompt, std::string_view title) = 0;

    // Ends the program at once: no further handler runs.
    virtual void endProgram() = 0;
};

}  // namespace drill
