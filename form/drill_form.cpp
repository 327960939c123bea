// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/drill_form.h"

#include <array>
#include <utility>
#include <vector>

#include "drill/drill_controller.h"
#include "drill/mark_pictures.h"
#include "drill/texts.h"

namespace form {
namespace {

constexpr std::array kLabelControls{ControlId::Label1, ControlId::Label2, ControlId::Label3,
                                    ControlId::Label4, ControlId::Label5, ControlId::Label6,
                                    ControlId::Label7};

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty()) out += between;
        out += part;
    }
    return out;
}

}  // namespace

// Counts a box as open for as long as it lives, and gives the focus back to the control that
// had it when the box was closed: a toolkit that does not do so itself would leave the key
// box without the keys (F12 after the time-over box).
class DrillForm::OpenBox {
public:
    explicit OpenBox(DrillForm& form) : form_(form), hadFocus_(form.platform_.focused()) {
        form_.openBoxes_.push_back(++form_.lastBoxSerial_);
    }
    ~OpenBox() {
        form_.openBoxes_.pop_back();
        if (!form_.ended_ && form_.openBoxes_.empty() && hadFocus_ &&
            form_.platform_.focused() != hadFocus_) {
            form_.platform_.focus(*hadFocus_);
        }
    }
    OpenBox(const OpenBox&) = delete;
    OpenBox& operator=(const OpenBox&) = delete;

private:
    DrillForm& form_;
    std::optional<ControlId> hadFocus_;
};

DrillForm::DrillForm(FormPlatform& platform, PictureFiles pictures)
    : platform_(platform), pictures_(std::move(pictures)) {}

template <typename Handler, typename... Args>
void DrillForm::route(Handler handler, Args... args) {
    if (!ended_ && controller_ != nullptr) (controller_->*handler)(args...);
}

void DrillForm::load() {
    route(&drill::DrillController::WindowLoad);
    // Start has the focus when the window opens: Space or Enter starts a drill at once.
    if (!ended_) platform_.focus(kFocusOrder.front());
}

void DrillForm::clicked(ControlId button) {
    if (button == ControlId::Command1) {
        route(&drill::DrillController::StartClick);
        // Keys wait for the first tick, which hands the focus to the key box.
        if (clockRunning_ && !ended_) holding_ = true;
    } else if (button == ControlId::Command2) {
        route(&drill::DrillController::ExitClick);
    }
}

bool DrillForm::pressSeen(const KeyPress& key, int surface) {
    if (!key.repeat) {
        keysDown_[key.code] = surface;
        return true;
    }
    const auto down = keysDown_.find(key.code);
    return down != keysDown_.end() && down->second == surface;
}

bool DrillForm::releaseSeen(std::int16_t code, int surface) {
    const auto down = keysDown_.find(code);
    if (down == keysDown_.end()) return false;
    const bool seen = down->second == surface;
    keysDown_.erase(down);
    return seen;
}

KeyOutcome DrillForm::keyDown(ControlId at, const KeyPress& key) {
    if (ended_ || !pressSeen(key, kWindowSurface)) return KeyOutcome::Used;
    if (holding_) {
        keysDown_.erase(key.code);
        return KeyOutcome::Used;
    }
    const bool plainTab = key.code == kKeyTab && (key.shift & (kCtrlBit | kAltBit)) == 0;
    switch (control(at).kind) {
        case ControlKind::KeyBox:
            return keyBoxKey(key);
        case ControlKind::Button:
            return buttonKey(at, key);
        default:
            // The list's keys are the list's own; Tab walks on from it.
            if (plainTab) return walkFocus(at, (key.shift & kShiftBit) != 0);
            return KeyOutcome::PassedOn;
    }
}

KeyOutcome DrillForm::keyUp(ControlId at, std::int16_t code) {
    if (ended_ || !releaseSeen(code, kWindowSurface) || holding_) return KeyOutcome::Used;
    switch (control(at).kind) {
        case ControlKind::KeyBox:
            // The box holds no text, and a lone Alt let go there opens no system menu.
            return KeyOutcome::Used;
        case ControlKind::Button:
            // Their press has clicked already.
            return code == kKeyEnter || code == kKeySpace ? KeyOutcome::Used : KeyOutcome::PassedOn;
        default:
            return KeyOutcome::PassedOn;
    }
}

KeyOutcome DrillForm::boxKeyDown(const KeyPress& key) {
    if (ended_) return KeyOutcome::Used;
    return pressSeen(key, keySurface()) ? KeyOutcome::PassedOn : KeyOutcome::Used;
}

KeyOutcome DrillForm::boxKeyUp(std::int16_t code) {
    if (ended_) return KeyOutcome::Used;
    return releaseSeen(code, keySurface()) ? KeyOutcome::PassedOn : KeyOutcome::Used;
}

KeyOutcome DrillForm::keyBoxKey(const KeyPress& key) {
    // A key once the drill's length has passed is not judged: it brings the end, whether or
    // not the platform's timer has come round to the last tick (Windows sends its timer
    // messages only when no key is waiting).
    if (clockRunning_ && controller_ != nullptr && controller_->timeIsUp()) {
        route(&drill::DrillController::ClockTick);
        return KeyOutcome::Used;
    }
    const bool modifier = isModifierOrLock(key.code);
    // While the clock runs Tab is a drill key; outside a drill it walks the focus on, so that
    // the keyboard reaches Start again.
    const bool tabWalks =
        key.code == kKeyTab && !clockRunning_ && (key.shift & (kCtrlBit | kAltBit)) == 0;
    // A held key counts once, and a modifier or lock pressed alone is no answer.
    if (!key.repeat && !modifier)
        route(&drill::DrillController::KeyBoxKeyDown, key.code, key.shift);
    if (ended_) return KeyOutcome::Used;
    if (tabWalks) return walkFocus(ControlId::Text1, (key.shift & kShiftBit) != 0);
    // Alt with a key still reaches the system (Alt+F4 closes the window). Every other key
    // stops here: the box holds no typed text, and the Menu key opens no menu over it.
    if (modifier || (key.shift & kAltBit) != 0) return KeyOutcome::PassedOn;
    return KeyOutcome::Used;
}

// Enter and Space click a button on their first press, never on a repeat: Enter held on
// Start would go on to click Exit, which takes the focus once Start is disabled.
KeyOutcome DrillForm::buttonKey(ControlId button, const KeyPress& key) {
    const bool modified = (key.shift & (kCtrlBit | kAltBit)) != 0;
    if (key.code == kKeyTab && !modified) return walkFocus(button, (key.shift & kShiftBit) != 0);
    if ((key.code != kKeyEnter && key.code != kKeySpace) || modified) return KeyOutcome::PassedOn;
    const bool enabled = button != ControlId::Command1 || startEnabled_;
    if (!key.repeat && enabled) platform_.click(button);
    return KeyOutcome::Used;
}

// Tab and Shift+Tab go round the focus order, past a disabled Start, from the last control
// back to the first: the keyboard alone always reaches every control again.
KeyOutcome DrillForm::walkFocus(ControlId from, bool backwards) {
    const std::size_t count = kFocusOrder.size();
    std::size_t at = backwards ? 0 : count - 1;  // from outside the order: the first or last
    for (std::size_t i = 0; i < count; ++i) {
        if (kFocusOrder[i] == from) at = i;
    }
    for (std::size_t step = 1; step <= count; ++step) {
        const ControlId next = kFocusOrder[(at + (backwards ? count - step : step)) % count];
        if (next == ControlId::Command1 && !startEnabled_) continue;
        platform_.focus(next);
        break;
    }
    return KeyOutcome::Used;
}

void DrillForm::timerFired(TimerId timer) {
    if (timer == TimerId::Timer1) {
        if (!clockRunning_) return;  // a period the platform had queued before the stop
        // From the first tick on, the key box has the keyboard and judges the keys.
        holding_ = false;
        route(&drill::DrillController::ClockTick);
    } else if (markRunning_) {
        route(&drill::DrillController::MarkTimerTick);
    }
}

void DrillForm::closeRequested() { endProgram(); }

int DrillForm::comboListIndex() const { return platform_.listIndex(); }

void DrillForm::setStartEnabled(bool enabled) {
    if (ended_) return;
    startEnabled_ = enabled;
    platform_.setEnabled(ControlId::Command1, enabled);
}

void DrillForm::focusKeyBox() {
    // A box keeps the keyboard: the platform may not have activated it yet when a tick
    // comes, and focusing the key box then would take the keyboard back from it. The first
    // tick after the box closes gives the key box the focus.
    if (!openBoxes_.empty() || ended_) return;
    // An open list keeps the keyboard whoever has the focus: the letters would move through
    // it while the clock runs.
    platform_.closePopups();
    if (platform_.focused() != ControlId::Text1) platform_.focus(ControlId::Text1);
}

void DrillForm::setKeyBoxText(std::string_view text) {
    if (!ended_) platform_.setText(ControlId::Text1, text);
}

void DrillForm::setLabelText(drill::Label label, std::string_view text) {
    const auto index = static_cast<std::size_t>(label) - 1;
    if (!ended_ && index < kLabelControls.size()) platform_.setText(kLabelControls[index], text);
}

// Enabling a running timer leaves its period alone. Restarted by every key, Timer2 would
// never fire while the keys come faster than one a second, and a mark once shown would stay
// for good; this way a mark goes at the end of the period it was shown in, within a second.
void DrillForm::setTimer(TimerId timer, bool& running, bool enabled) {
    if (ended_ || running == enabled) return;
    running = enabled;
    if (enabled) {
        platform_.startTimer(timer);
    } else {
        platform_.stopTimer(timer);
    }
}

void DrillForm::setClockTimerEnabled(bool enabled) {
    setTimer(TimerId::Timer1, clockRunning_, enabled);
}

void DrillForm::setMarkTimerEnabled(bool enabled) {
    setTimer(TimerId::Timer2, markRunning_, enabled);
}

void DrillForm::setCorrectMarkVisible(bool visible) {
    if (!ended_) platform_.setVisible(ControlId::Image1, visible);
}

void DrillForm::setWrongMarkVisible(bool visible) {
    if (!ended_) platform_.setVisible(ControlId::Image2, visible);
}

std::optional<std::string> DrillForm::loadMarkPictures() {
    std::vector<std::string> missing;
    for (const auto& [box, name] : {std::pair{ControlId::Image1, drill::kCorrectMarkPicture},
                                    std::pair{ControlId::Image2, drill::kIncorrectMarkPicture}}) {
        if (const std::optional<bitmap::Picture> picture =
                pictures_.read(name, layout::kMark.size())) {
            platform_.setPicture(box, &*picture);
        } else {
            missing.push_back(std::string(name).append(kPictureSuffix));
        }
    }
    if (missing.empty()) return std::nullopt;
    return drill::MissingMarksMessage(missing, pictures_.folderTexts());
}

void DrillForm::showPromptPicture(std::string_view pictureName) {
    if (ended_) return;
    // The old prompt goes before the new one is read: a key holds one picture at a time.
    platform_.setPicture(ControlId::Image3, nullptr);
    if (const std::optional<bitmap::Picture> picture =
            pictures_.read(pictureName, layout::kImage3.size())) {
        platform_.setPicture(ControlId::Image3, &*picture);
        showNotice(false);
        return;
    }
    // The drill goes on with an empty picture: the key still scores. The notice says why in
    // the picture's place whenever it is empty; the log says it once a run, not at every key
    // that brings the picture back.
    const std::string file = std::string(pictureName).append(kPictureSuffix);
    const std::vector<std::string> folders = pictures_.folderTexts();
    platform_.setText(ControlId::PromptNotice, drill::MissingPromptNotice(file, folders));
    showNotice(true);
    if (toldPictures_.emplace(pictureName).second) {
        platform_.warn("picture " + file + " is missing or unreadable in " +
                       joined(folders, " and "));
    }
}

void DrillForm::showNotice(bool shown) {
    if (noticeShown_ == shown) return;
    noticeShown_ = shown;
    platform_.setVisible(ControlId::PromptNotice, shown);
}

void DrillForm::showMessageBox(std::string_view text, drill::MessageStyle style,
                               std::string_view title) {
    if (ended_) return;
    const OpenBox open(*this);
    platform_.runMessageBox(text, style, title);
}

std::string DrillForm::showInputBox(std::string_view prompt, std::string_view title) {
    if (ended_) return {};
    const OpenBox open(*this);
    return platform_.runInputBox(prompt, title);
}

void DrillForm::endProgram() {
    if (ended_) return;
    ended_ = true;
    holding_ = false;
    for (auto [timer, running] :
         {std::pair{TimerId::Timer1, &clockRunning_}, std::pair{TimerId::Timer2, &markRunning_}}) {
        if (*running) platform_.stopTimer(timer);
        *running = false;
    }
    platform_.end();
}

}  // namespace form
