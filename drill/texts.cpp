// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/texts.h"

#include "drill/number_rules.h"

namespace drill {
namespace {

// Line break of the time-over box: each pair of these between its counters leaves a blank line.
constexpr std::string_view kCrLf = "\r\n";

// Concatenates head, value and tail in that order. The tail defaults to empty, so the counter
// labels end right after the number.
std::string joined(std::string_view head, const std::string& value, std::string_view tail = {}) {
    std::string out(head);
    out += value;
    out += tail;
    return out;
}

// Ticks are tenths of a second: 12345 ticks gives 1234.5, written "1234.5", and 600 gives 60,
// written "60" with no decimal point.
std::string seconds(std::int16_t ticks) { return RealText(ticks / 10.0); }

}  // namespace

std::string LiveCorrectText(std::int32_t correctCount) {
    // CountText keeps a place for the sign, so a count of 12 reads "正確 :  12", with two spaces
    // after the colon.
    return joined("正確 : ", CountText(correctCount));
}

std::string LiveWrongText(std::int32_t wrongCount) {
    return joined("錯誤 : ", CountText(wrongCount));
}

std::string RemainingTimeText(std::int16_t remainingTicks) {
    return joined("時間尚餘 : ", seconds(remainingTicks), " 秒");
}

std::string ResultCorrectText(std::int32_t correctCount) {
    return joined(kResultCorrectCaption, CountText(correctCount));
}

std::string ResultWrongText(std::int32_t wrongCount) {
    return joined(kResultWrongCaption, CountText(wrongCount));
}

std::string ResultSpeedText(double speed) {
    // No rounding happens here: the speed is written as passed, up to 15 significant digits.
    return joined(kResultSpeedCaption, RealText(speed), " 字每秒");
}

std::string ResultTimeText(std::int16_t drillTicks) {
    return joined(kResultTimeCaption, seconds(drillTicks), " 秒");
}

std::string TimeOverMessage(std::int32_t correctCount, std::int32_t wrongCount, double speed) {
    std::string out = "---------- TIME OVER ----------";
    out += kCrLf;
    out += kCrLf;
    out += LiveCorrectText(correctCount);
    out += kCrLf;
    out += kCrLf;
    out += LiveWrongText(wrongCount);
    out += kCrLf;
    out += kCrLf;
    // The speed line has its own caption, not kResultSpeedCaption, but the same RealText form as
    // the result label.
    out += joined("速度 : ", RealText(speed), " 字每秒");
    return out;
}

std::string InfoText(std::string_view buildStamp) {
    std::string out = "Program Last Modified at ";
    out += buildStamp;
    out += " by ";
    out += kInfoAuthor;
    return out;
}

std::string DurationOutOfRangeText() {
    // The range applies to the seconds rounded to tenths, the drill's unit: 3276.74 is
    // 3276.7 and starts a drill, 3276.75 is 3276.8 and does not.
    return "輸入的時間超出範圍。\r\n秒數取至最近的 0.1 秒後，須在 -3276.8 至 3276.7 秒之間"
           "\r\n（3276.74 可以，3276.75 不行）；0 或負數即為預設的一分鐘。";
}

std::string MissingMarksMessage(std::span<const std::string> files,
                                std::span<const std::string> folders) {
    std::string text =
        "找不到或無法讀取答對、答錯的記號圖片，程式無法執行。\n\n"
        "要找的檔案：";
    // Each file goes on its own line, indented two spaces. Empty spans leave a heading with
    // nothing under it.
    for (const std::string& file : files) text += "\n  " + file;
    text += "\n\n找過的資料夾：";
    for (const std::string& folder : folders) text += "\n  " + folder;
    return text;
}

std::string MissingPromptNotice(std::string_view file, std::span<const std::string> folders) {
    std::string text = "找不到或無法讀取題目圖片 ";
    text += file;
    text += "，練習照常進行，按對鍵仍然計分。\n找過的資料夾：";
    // Unlike MissingMarksMessage, the folders here are listed one per line without an indent.
    for (const std::string& folder : folders) text += "\n" + folder;
    return text;
}

}  // namespace drill
