// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed texts of the main window, exactly as the learner sees them. The results'
// captions and the duration list's items come from the drill, with the rules they go with.
// Plain C++: every face of the window includes it, and the build takes the characters of
// its built-in type faces from it (faces/).
#pragma once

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
// The boxes' buttons, as a Chinese desktop writes them whatever the desktop's language.
inline constexpr char kOkText[] = "確定";
inline constexpr char kCancelText[] = "取消";
// What screen readers call the controls that have no text of their own to read out: the
// hidden key box, the prompt's picture and the two marks.
inline constexpr char kKeyBoxName[] = "按鍵";
inline constexpr char kPromptPictureName[] = "倉頡字形";
inline constexpr char kCorrectMarkName[] = "答對";
inline constexpr char kWrongMarkName[] = "答錯";

}  // namespace window
