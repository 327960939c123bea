// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the labels' texts break, measured in a fixed-width face: a Chinese character one em
// of 19 px (14.25 pt at 96 dpi, the hints' size), anything else half of one.

#include "form/line_breaks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_controls.h"
#include "layout/form1_texts.h"

namespace form {
namespace {

constexpr double kEm = 19;

double fixedWidth(std::u16string_view text) {
    double width = 0;
    for (const char16_t c : text) width += isIdeograph(c) ? kEm : kEm / 2;
    return width;
}

// UTF-8 of the Basic Multilingual Plane to UTF-16, as a face holds its texts.
std::u16string utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : byte & 0x0F;
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(static_cast<char16_t>(c));
        i += length;
    }
    return out;
}

std::vector<std::u16string> lines(std::u16string_view text, double width) {
    std::vector<std::u16string> out;
    for (const std::u16string_view line : wrappedLines(text, width, fixedWidth))
        out.emplace_back(line);
    return out;
}

struct BreakCase {
    const char* name;
    std::u16string text;
    double width;
    std::vector<std::u16string> lines;
};
// Named in a failure's message by its row.
void PrintTo(const BreakCase& row, std::ostream* out) { *out << row.name; }

class LineBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaksTest, BreaksWhereExpected) {
    EXPECT_EQ(lines(GetParam().text, GetParam().width), GetParam().lines);
}

const BreakCase kCases[] = {
    // The hints in their labels: both faces show these lines.
    {"EscHint",
     utf16(window::kEscHint),
     control(ControlId::Label9_1).rect.width,
     {u"按\"Esc\"會跳至下一個", u"倉頡字母,但每次會以", u"錯兩個計算。"}},
    {"DurationHint",
     utf16(window::kDurationHint),
     control(ControlId::Label9_0).rect.width,
     {u"請選擇練習時間", u"(預設為一分鐘)"}},
    // Closing punctuation stays on the line before; opening punctuation goes to the next.
    {"FullStopNeverStartsALine", u"一二三。四五", 3 * kEm, {u"一二", u"三。四", u"五"}},
    {"CommaNeverStartsALine", u"一二,三四", 2.2 * kEm, {u"一", u"二,", u"三四"}},
    {"OpeningMarkNeverEndsALine", u"一二「三四」", 3 * kEm, {u"一二", u"「三", u"四」"}},
    // Blanks at a break are dropped, and not measured: "ab cd" fits though "ab cd " would not.
    {"BlanksAtBreaksDropped", u"ab   cd", 2 * kEm, {u"ab", u"cd"}},
    {"TrailingBlankNotMeasured", u"ab cd ef", 2.6 * kEm, {u"ab cd", u"ef"}},
    // Latin words break only at blanks; one wider than the line is cut where the line is
    // full and goes on on the next, never past the label's edge.
    {"UnbreakableRunAlone", u"ab Esc12345 cd", 2 * kEm, {u"ab", u"Esc1", u"2345", u"cd"}},
    {"UnbreakableRunAtTheStart", u"Esc12345 cd", 2 * kEm, {u"Esc1", u"2345", u"cd"}},
    {"NarrowerThanOneCharacter", u"一二", 0.5 * kEm, {u"一", u"二"}},
    // A folder's path wraps after its separators.
    {"PathAtItsFolders",
     u"/home/learner/drill/pic",
     6 * kEm,
     {u"/home/", u"learner/", u"drill/pic"}},
    {"WindowsPath", u"C:\\Drill\\pic", 3 * kEm, {u"C:\\", u"Drill\\", u"pic"}},
    // A line feed ends a line where it stands (the missing prompt's notice, a folder a line),
    // two make an empty line, and each paragraph wraps on its own.
    {"LineFeedEndsALine", u"一二\n\n三", 5 * kEm, {u"一二", u"", u"三"}},
    {"ParagraphsWrapOnTheirOwn", u"ab cd\nef gh", 2 * kEm, {u"ab", u"cd", u"ef", u"gh"}},
    {"Empty", u"", 5 * kEm, {}},
};
INSTANTIATE_TEST_SUITE_P(EachText, LineBreaksTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace form
