// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text the drill writes at run time: live labels, results, and the modal boxes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace drill {

// The application's own short title, for the time-over box and our own messages.
inline constexpr std::string_view kAppTitle = "Cangjie Drill";
inline constexpr std::string_view kInfoTitle = "Information";
inline constexpr std::string_view kInputPrompt = "請輸入時間單位 (秒)：";
inline constexpr std::string_view kInputTitle = "請輸入時間";
inline constexpr std::string_view kInfoAuthor = "the Cangjie Drill developers";

// The captions of the result labels, which the window shows alone until a drill is over.
inline constexpr std::string_view kResultCorrectCaption = "正確字數：";
inline constexpr std::string_view kResultWrongCaption = "錯誤字數：";
inline constexpr std::string_view kResultSpeedCaption = "平均速度：";
inline constexpr std::string_view kResultTimeCaption = "使用時間：";

// Live labels, rewritten on every tick.
std::string LiveCorrectText(std::int32_t correctCount);
std::string LiveWrongText(std::int32_t wrongCount);
std::string RemainingTimeText(std::int16_t remainingTicks);

// Result labels, filled when a drill is over.
std::string ResultCorrectText(std::int32_t correctCount);
std::string ResultWrongText(std::int32_t wrongCount);
std::string ResultSpeedText(double speed);
std::string ResultTimeText(std::int16_t drillTicks);

// Seven lines joined by CR LF, with no break after the last.
std::string TimeOverMessage(std::int32_t correctCount, std::int32_t wrongCount, double speed);

// The F12 box: when the program was last changed, and by whom.
std::string InfoText(std::string_view buildStamp);

// Shown instead of starting when a typed duration does not fit the tick counter.
std::string DurationOutOfRangeText();

// Shown instead of the window when a mark cannot be loaded at start-up: what is wrong, the
// files that could not be read ("correct.bmp" ...) and the folders searched, as the face
// writes them. Lines joined by LF, with no break after the last.
std::string MissingMarksMessage(std::span<const std::string> files,
                                std::span<const std::string> folders);

// Said in the prompt's place when its picture file is missing or unreadable; the drill goes
// on and the key still scores.
std::string MissingPromptNotice(std::string_view file, std::span<const std::string> folders);

}  // namespace drill
