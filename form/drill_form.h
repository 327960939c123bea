// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 as the drill sees it, once for every face: the window operations the controller
// performs, and the window's own rules: what every key to the window does (which reach the
// drill, the hold from Start to the first tick, Tab's walk, Enter and Space on a button, a
// key that closed a box), where the focus goes, the timers and their periods, that a drill
// ends on time, the picture files, and that nothing happens once the program has ended. A
// face hands it events already named and performs what it asks through FormPlatform.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "drill/drill_window.h"
#include "form/form_controls.h"
#include "form/form_platform.h"
#include "form/key_press.h"
#include "form/picture_files.h"

namespace drill {
class DrillController;
}

namespace form {

class DrillForm final : public drill::DrillWindow {
public:
    DrillForm(FormPlatform& platform, PictureFiles pictures);

    // The handlers the window's events go to.
    void connect(drill::DrillController& controller) { controller_ = &controller; }

    // The face's events.
    // Window load: asks for the marks. Call once, connected, before the window shows;
    // afterwards ended() says whether the window gave up (the marks could not be read).
    void load();
    // A push button was clicked (Command1 or Command2).
    void clicked(ControlId button);
    // A key went down or up at a control of the window: `at` is the control with the focus.
    // Every key to the window comes here, the key box's and the buttons' and the list's,
    // before the platform does anything with it; Used means the platform drops it.
    KeyOutcome keyDown(ControlId at, const KeyPress& key);
    KeyOutcome keyUp(ControlId at, std::int16_t code);
    // A key went down or up in a box the form has open (a message or input box): PassedOn
    // lets the box have it. A platform that sends a key's character as an event of its own
    // asks for that event as for a repeat.
    KeyOutcome boxKeyDown(const KeyPress& key);
    KeyOutcome boxKeyUp(std::int16_t code);
    void timerFired(TimerId timer);
    // The close box: ends the program at once, like Exit.
    void closeRequested();
    // True once the program has ended (Exit, the close box, or a failed load). No event
    // reaches the drill after that.
    bool ended() const { return ended_; }

    // drill::DrillWindow
    int comboListIndex() const override;
    void setStartEnabled(bool enabled) override;
    void focusKeyBox() override;
    void setKeyBoxText(std::string_view text) override;
    void setLabelText(drill::Label label, std::string_view text) override;
    bool isClockTimerEnabled() const override { return clockRunning_; }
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
    class OpenBox;
    // Calls a handler of the controller, unless the program has ended.
    template <typename Handler, typename... Args>
    void route(Handler handler, Args... args);
    void setTimer(TimerId timer, bool& running, bool enabled);
    void showNotice(bool shown);
    // Where a key goes down or up: the window, or the box open by its serial.
    int keySurface() const { return openBoxes_.empty() ? kWindowSurface : openBoxes_.back(); }
    // Records a key going down; false for a repeat whose first press went elsewhere.
    bool pressSeen(const KeyPress& key, int surface);
    bool releaseSeen(std::int16_t code, int surface);
    KeyOutcome keyBoxKey(const KeyPress& key);
    KeyOutcome buttonKey(ControlId button, const KeyPress& key);
    KeyOutcome walkFocus(ControlId from, bool backwards);

    static constexpr int kWindowSurface = 0;

    FormPlatform& platform_;
    PictureFiles pictures_;
    drill::DrillController* controller_ = nullptr;
    bool clockRunning_ = false;  // Timer1: the drill's running flag
    bool markRunning_ = false;   // Timer2
    // From a drill's Start to its first tick every key to the window is dropped unseen, its
    // repeats and release with it. Start has just disabled itself and the focus has moved on
    // to Exit until the tick hands it to the key box; a second Enter or Space in that tenth
    // of a second would click Exit and end the drill.
    bool holding_ = false;
    bool noticeShown_ = false;
    // The boxes open, innermost last, by their serials.
    std::vector<int> openBoxes_;
    int lastBoxSerial_ = kWindowSurface;
    // The keys down, each with where it went down. A key's repeats and its release belong
    // where it went down: the Enter that closed a box neither repeats into the window nor
    // clicks the next box's button with its release.
    std::map<std::int16_t, int> keysDown_;
    // Command1's state as the form set it, for Tab's walk.
    bool startEnabled_ = true;
    bool ended_ = false;
    // The prompt pictures already logged as missing or unreadable: once each a run.
    std::set<std::string, std::less<>> toldPictures_;
};

}  // namespace form
