// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A DrillWindow that keeps what the controller did to it and scripts the modal boxes.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drill/drill_window.h"

namespace drill::testing {

struct MessageBoxCall {
    std::string text;
    MessageStyle style;
    std::string title;
};

class RecordingWindow : public DrillWindow {
public:
    // What the controls show now.
    int listIndex = -1;
    bool startEnabled = true;
    bool clockTimerEnabled = false;
    bool markTimerEnabled = false;
    bool correctMarkVisible = true;  // visible until the controller hides them
    bool wrongMarkVisible = true;
    std::string keyBoxText;
    std::map<Label, std::string> labels;
    std::vector<std::string> prompts;  // every picture shown in Image3, in order
    int focusRequests = 0;
    int markTimerEnables = 0;
    bool ended = false;

    // What the boxes were asked and answer.
    std::optional<std::string> markProblem;
    std::deque<std::string> inputAnswers;
    std::vector<std::pair<std::string, std::string>> inputBoxes;  // prompt, title
    std::vector<MessageBoxCall> messageBoxes;
    // Runs while a message box is "open", as the nested event loop would.
    std::function<void(const MessageBoxCall&)> whileMessageBoxOpen;

    std::string label(Label l) const {
        const auto it = labels.find(l);
        return it == labels.end() ? std::string() : it->second;
    }

    int comboListIndex() const override { return listIndex; }
    void setStartEnabled(bool enabled) override { startEnabled = enabled; }
    void focusKeyBox() override { ++focusRequests; }
    void setKeyBoxText(std::string_view text) override { keyBoxText = text; }
    void setLabelText(Label l, std::string_view text) override { labels[l] = text; }
    bool isClockTimerEnabled() const override { return clockTimerEnabled; }
    void setClockTimerEnabled(bool enabled) override { clockTimerEnabled = enabled; }
    void setMarkTimerEnabled(bool enabled) override {
        markTimerEnabled = enabled;
        if (enabled) ++markTimerEnables;
    }
    void setCorrectMarkVisible(bool visible) override { correctMarkVisible = visible; }
    void setWrongMarkVisible(bool visible) override { wrongMarkVisible = visible; }
    std::optional<std::string> loadMarkPictures() override { return markProblem; }
    void showPromptPicture(std::string_view name) override { prompts.emplace_back(name); }
    void showMessageBox(std::string_view text, MessageStyle style,
                        std::string_view title) override {
        messageBoxes.push_back({std::string(text), style, std::string(title)});
        if (whileMessageBoxOpen) whileMessageBoxOpen(messageBoxes.back());
    }
    std::string showInputBox(std::string_view prompt, std::string_view title) override {
        inputBoxes.emplace_back(prompt, title);
        if (inputAnswers.empty()) return {};
        std::string answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer;
    }
    void endProgram() override { ended = true; }
};

}  // namespace drill::testing
