// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/texts.h"

#include <gtest/gtest.h>

namespace drill {
namespace {

TEST(Texts, LiveAndResultLabels) {
    const std::pair<std::string, std::string> cases[] = {
        {LiveCorrectText(12), "正確 :  12"},
        {LiveWrongText(3), "錯誤 :  3"},
        {LiveWrongText(0), "錯誤 :  0"},
        {RemainingTimeText(599), "時間尚餘 : 59.9 秒"},
        {RemainingTimeText(0), "時間尚餘 : 0 秒"},
        {RemainingTimeText(-32768), "時間尚餘 : -3276.8 秒"},
        {ResultCorrectText(90), "正確字數： 90"},
        {ResultWrongText(4), "錯誤字數： 4"},
        {ResultWrongText(0), "錯誤字數： 0"},
        {ResultSpeedText(1.5), "平均速度：1.5 字每秒"},
        {ResultSpeedText(0), "平均速度：0 字每秒"},
        {ResultTimeText(600), "使用時間：60 秒"},
        {ResultTimeText(125), "使用時間：12.5 秒"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Texts, TimeOverMessageHasSevenCrLfLinesAndNoTrailingBreak) {
    EXPECT_EQ(TimeOverMessage(90, 0, 1.5),
              "---------- TIME OVER ----------\r\n\r\n"
              "正確 :  90\r\n\r\n"
              "錯誤 :  0\r\n\r\n"
              "速度 : 1.5 字每秒");
    EXPECT_EQ(TimeOverMessage(0, 7, 0),
              "---------- TIME OVER ----------\r\n\r\n正確 :  0\r\n\r\n"
              "錯誤 :  7\r\n\r\n速度 : 0 字每秒");
}

TEST(Texts, InformationAndOutOfRangeMessages) {
    EXPECT_EQ(InfoText("2026/12/12 21:43:36"),
              "Program Last Modified at 2026/12/12 21:43:36 by the Cangjie Drill developers");
    // The out-of-range message names both ends of what fits, and says that the seconds are
    // rounded to tenths before they are compared, with the pair either side of the top.
    const std::string range = DurationOutOfRangeText();
    for (const char* part :
         {"-3276.8", "3276.7 秒", "取至最近的 0.1 秒後", "3276.74 可以", "3276.75 不行"}) {
        EXPECT_NE(range.find(part), std::string::npos) << part;
    }
}

TEST(Texts, MissingMarksMessageNamesTheFilesAndEveryFolder) {
    const std::string files[] = {"correct.bmp", "incorrect.bmp"};
    const std::string folders[] = {"/opt/drill/bin/pic", "C:\\Drill\\pic"};
    EXPECT_EQ(MissingMarksMessage(files, folders),
              "找不到或無法讀取答對、答錯的記號圖片，程式無法執行。\n\n"
              "要找的檔案：\n  correct.bmp\n  incorrect.bmp\n\n"
              "找過的資料夾：\n  /opt/drill/bin/pic\n  C:\\Drill\\pic");
    const std::string one[] = {"incorrect.bmp"};
    EXPECT_EQ(MissingMarksMessage(one, std::span(folders, 1)),
              "找不到或無法讀取答對、答錯的記號圖片，程式無法執行。\n\n"
              "要找的檔案：\n  incorrect.bmp\n\n找過的資料夾：\n  /opt/drill/bin/pic");
}

}  // namespace
}  // namespace drill
