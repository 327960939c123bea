// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// face-characters FILE: writes every text the window can show, in UTF-8, for the build to
// cut its type faces down to those characters. The texts come from their homes, through the
// rules that make them, so a new or changed text reaches the faces with the next build.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

#include "drill/duration_list.h"
#include "drill/number_rules.h"
#include "drill/texts.h"
#include "layout/form1_texts.h"

namespace {

std::string windowTexts() {
    std::string out;
    for (const std::string_view text :
         {std::string_view(window::kCaption), std::string_view(window::kBannerTitle),
          std::string_view(window::kBannerName), std::string_view(window::kCreditLine),
          std::string_view(window::kEscHint), std::string_view(window::kDurationHint),
          std::string_view(window::kStartText), std::string_view(window::kExitText),
          std::string_view(window::kLiveLabelText), std::string_view(window::kResultsTitle),
          std::string_view(window::kKeyBoxName), std::string_view(window::kOkText),
          std::string_view(window::kCancelText)}) {
        out += text;
    }
    for (const drill::DurationItem& item : drill::kDurationItems) out += item.label;
    return out;
}

std::string drillTexts() {
    std::string out;
    for (const std::string_view text :
         {drill::kAppTitle, drill::kInfoTitle, drill::kInputPrompt, drill::kInputTitle,
          drill::kInfoAuthor, drill::kResultCorrectCaption, drill::kResultWrongCaption,
          drill::kResultSpeedCaption, drill::kResultTimeCaption}) {
        out += text;
    }
    // The texts made at run time, with numbers that bring out every digit, both signs of
    // the counters and the decimal point.
    constexpr std::int32_t kCounts[] = {std::numeric_limits<std::int32_t>::min(), 0, 123456789};
    constexpr std::int16_t kTicks[] = {std::numeric_limits<std::int16_t>::min(), 0, 12345, 6789};
    constexpr double kSpeeds[] = {-1234567.891, 0.5, 60};
    for (const std::int32_t count : kCounts) {
        out += drill::LiveCorrectText(count);
        out += drill::LiveWrongText(count);
        out += drill::ResultCorrectText(count);
        out += drill::ResultWrongText(count);
        for (const double speed : kSpeeds) out += drill::TimeOverMessage(count, count, speed);
    }
    for (const std::int16_t ticks : kTicks) {
        out += drill::RemainingTimeText(ticks);
        out += drill::ResultTimeText(ticks);
    }
    for (const double speed : kSpeeds) out += drill::ResultSpeedText(speed);
    out += drill::InfoText({});
    out += drill::DurationOutOfRangeText();
    // Its file names are the marks' own, in ASCII; its folders are the user's.
    out += drill::MissingMarksMessage({}, {});
    out += drill::MissingPromptNotice({}, {});
    // What the duration box reads as a number is shown in it too.
    out += drill::WideNumberCharacters();
    return out;
}

// Printable ASCII, whole: the information box's build stamp, the picture files' names and
// whatever a learner types in the duration box.
std::string printableAscii() {
    std::string out;
    for (char c = ' '; c <= '~'; ++c) out += c;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: face-characters FILE\n");
        return 2;
    }
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << windowTexts() << drillTexts() << printableAscii() << '\n';
    file.close();
    if (!file) {
        std::fprintf(stderr, "face-characters: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
