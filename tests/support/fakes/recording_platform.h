// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A FormPlatform that keeps what the form asked of it, as a face with no toolkit would do it:
// the controls' state, the focus, the timers, the boxes (answered from a script, with a hook
// that runs while a box is open, as the box's own event loop would run timers) and the log
// lines. Like a toolkit that does not give the focus back by itself, a closed box leaves no
// control with the focus.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/form_platform.h"

namespace form::testing {

struct BoxCall {
    bool input = false;  // an input box; a message box otherwise
    std::string text;    // the message, or the input box's prompt
    drill::MessageStyle style = drill::MessageStyle::Plain;
    std::string title;
};

class RecordingPlatform : public FormPlatform {
public:
    // What the controls show now; a control never set is absent.
    std::map<ControlId, std::string> texts;
    std::map<ControlId, bool> visible;
    std::map<ControlId, bool> enabled;
    // The picture each control shows, nothing for none.
    std::map<ControlId, std::optional<bitmap::Picture>> pictures;
    int listIndexValue = -1;

    std::optional<ControlId> focusedControl;  // the form gives it at load
    std::vector<ControlId> focusRequests;
    int popupClosings = 0;

    std::set<TimerId> runningTimers;
    std::map<TimerId, int> timerStarts;

    std::vector<BoxCall> boxes;
    std::deque<std::string> inputAnswers;  // then empty texts: the box cancelled
    // Runs while a box is open, after it has been recorded.
    std::function<void(const BoxCall&)> whileBoxOpen;
    int boxesOpen = 0;

    std::vector<std::string> warnings;
    int closes = 0;

    // Every call that changes something, in order: "<call> <control name>".
    std::vector<std::string> calls;

    std::string text(ControlId control) const {
        const auto it = texts.find(control);
        return it == texts.end() ? std::string() : it->second;
    }
    bool isVisible(ControlId control) const {
        const auto it = visible.find(control);
        return it == visible.end() ? form::control(control).visible : it->second;
    }
    bool showsPicture(ControlId control) const {
        const auto it = pictures.find(control);
        return it != pictures.end() && it->second.has_value();
    }

    void setText(ControlId control, std::string_view value) override {
        log("setText", control);
        texts[control] = value;
    }
    void setEnabled(ControlId control, bool value) override {
        log("setEnabled", control);
        enabled[control] = value;
    }
    void setVisible(ControlId control, bool value) override {
        log("setVisible", control);
        visible[control] = value;
    }
    void setPicture(ControlId control, const bitmap::Picture* picture) override {
        log("setPicture", control);
        // Copied: the form's picture lives only for the call.
        pictures[control] =
            picture != nullptr ? std::optional<bitmap::Picture>(*picture) : std::nullopt;
    }
    // Where a click goes, as the face's button would send it: set to the form's clicked().
    std::function<void(ControlId)> onClick;
    void click(ControlId button) override {
        log("click", button);
        if (onClick) onClick(button);
    }
    int listIndex() const override { return listIndexValue; }
    std::optional<ControlId> focused() const override { return focusedControl; }
    void focus(ControlId control) override {
        log("focus", control);
        focusRequests.push_back(control);
        focusedControl = control;
    }
    void closePopups() override { ++popupClosings; }
    void startTimer(TimerId timer) override {
        calls.push_back(timer == TimerId::Timer1 ? "startTimer Timer1" : "startTimer Timer2");
        runningTimers.insert(timer);
        ++timerStarts[timer];
    }
    void stopTimer(TimerId timer) override {
        calls.push_back(timer == TimerId::Timer1 ? "stopTimer Timer1" : "stopTimer Timer2");
        runningTimers.erase(timer);
    }
    void runMessageBox(std::string_view message, drill::MessageStyle style,
                       std::string_view title) override {
        run({false, std::string(message), style, std::string(title)});
    }
    std::string runInputBox(std::string_view prompt, std::string_view title) override {
        run({true, std::string(prompt), drill::MessageStyle::Plain, std::string(title)});
        if (inputAnswers.empty()) return {};
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void warn(std::string_view line) override { warnings.emplace_back(line); }
    void end() override {
        calls.emplace_back("end");
        ++closes;
    }

private:
    void log(std::string_view call, ControlId control) {
        calls.push_back(std::string(call) + " " + form::control(control).name);
    }
    void run(BoxCall box) {
        calls.push_back(box.input ? "inputBox" : "messageBox");
        boxes.push_back(std::move(box));
        // The box has the keyboard while it is open, and gives it to nobody when it closes.
        focusedControl.reset();
        ++boxesOpen;
        // A copy: a box opened from the hook adds to the list.
        if (whileBoxOpen) whileBoxOpen(BoxCall(boxes.back()));
        --boxesOpen;
    }
};

}  // namespace form::testing
