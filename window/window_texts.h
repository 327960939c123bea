// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed texts of the main window, exactly as the learner sees them.
#pragma once

#include <array>

namespace window {

inline constexpr char kCaption[] = "Zarvonet";
inline constexpr char kBannerTitle[] = "倉頡字母";   // Label8(2)
inline constexpr char kBannerName[] = "Tolbrisk";    // Label8(0)
inline constexpr char kCreditLine[] = "陳大文2009";  // Label8(1): maker, then the year
inline constexpr char kEscHint[] =                   // Label9(1)
    "按\"Esc\"會跳至下一個倉頡字母,但每次會以錯兩個計算。";
inline constexpr char kDurationHint[] = "請選擇練習時間 (預設為一分鐘)";  // Label9(0)
inline constexpr char kStartText[] = "開始";
inline constexpr char kExitText[] = "離開";
inline constexpr char kLiveLabelText[] = "---";  // Label1 to Label3 before the first tick
inline constexpr char kResultsTitle[] = "成績";
inline constexpr char kResultCorrectCaption[] = "正確字數：";
inline constexpr char kResultWrongCaption[] = "錯誤字數：";
inline constexpr char kResultSpeedCaption[] = "平均速度：";
inline constexpr char kResultTimeCaption[] = "使用時間：";
// Accessible name of the hidden key box, which has no text of its own to read out.
inline constexpr char kKeyBoxName[] = "按鍵";

// Combo1, in list-index order: 1, 5, 10, 15, 20 and 30 minutes, and a typed number of seconds.
inline constexpr std::array<const char*, 7> kDurationItems{
    "一分鐘", "五分鐘", "十分鐘", "十五分鐘", "二十分鐘", "三十分鐘", "自訂…"};

}  // namespace window
