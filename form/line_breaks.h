// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a label's text breaks into lines, the same in every face: at a blank or between two
// Chinese characters, never before closing or after opening punctuation. Faces measure; this
// decides. Works on UTF-16 code units (QString, Windows' wide text, JavaScript strings).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace form {

constexpr bool isIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that never start a line (closing punctuation), and ones that never end one.
constexpr bool closesLine(char32_t c) {
    return std::u32string_view(
               U",.;:!?)]}\u3001\u3002\uFF0C\uFF1A\uFF1B\uFF01\uFF1F\u300D\u300F\uFF09")
               .find(c) != std::u32string_view::npos;
}
constexpr bool opensLine(char32_t c) {
    return std::u32string_view(U"([{\"\u300C\u300E\uFF08").find(c) != std::u32string_view::npos;
}

// May a line break come between the two characters? After a path's separator too, so that
// a folder's path wraps folder by folder.
constexpr bool breakBetween(char32_t before, char32_t after) {
    if (before == U' ') return after != U' ';
    if (before == U'/' || before == U'\\') return true;
    if (closesLine(after) || opensLine(before)) return false;
    return isIdeograph(before) || isIdeograph(after);
}

template <typename Char>
constexpr std::basic_string_view<Char> trimmedRight(std::basic_string_view<Char> line) {
    while (!line.empty() && line.back() == Char(' ')) line.remove_suffix(1);
    return line;
}

// How many code units of the text's start fit the width, at least one character; a
// surrogate pair is never split.
template <typename Char, typename Measure>
std::size_t longestStartThatFits(std::basic_string_view<Char> text, double width,
                                 const Measure& widthOf) {
    const auto splitsPair = [&](std::size_t end) {
        return sizeof(Char) == 2 && end < text.size() && text[end - 1] >= 0xD800 &&
               text[end - 1] <= 0xDBFF;
    };
    std::size_t fits = splitsPair(1) ? 2 : 1;
    for (std::size_t end = fits + 1; end <= text.size(); ++end) {
        if (splitsPair(end)) continue;
        if (widthOf(text.substr(0, end)) > width) break;
        fits = end;
    }
    return fits;
}

// The lines one paragraph (a text without line feeds) takes in the given width, added to
// lines.
template <typename Char, typename Measure>
void wrapParagraph(std::basic_string_view<Char> text, double width, const Measure& widthOf,
                   std::vector<std::basic_string_view<Char>>& lines) {
    if (text.empty()) lines.push_back(text);  // an empty line between two line feeds
    // Most texts fit whole: measured once, not at every place a line may break (a line's
    // width only grows as characters are added to it).
    if (!text.empty() && widthOf(trimmedRight(text)) <= width) {
        lines.push_back(trimmedRight(text));
        return;
    }
    while (!text.empty()) {
        std::size_t lastBreak = 0;  // the longest start of the text that fits and may end a line
        std::size_t end = 1;
        for (; end <= text.size(); ++end) {
            if (end < text.size() && !breakBetween(static_cast<char32_t>(text[end - 1]),
                                                   static_cast<char32_t>(text[end])))
                continue;
            if (widthOf(trimmedRight(text.substr(0, end))) > width) break;
            lastBreak = end;
        }
        // No break fits: a run wider than the line goes on over as many lines as it takes,
        // cut where the line is full, rather than be cut off at the label's edge.
        if (lastBreak == 0) lastBreak = longestStartThatFits(text, width, widthOf);
        lines.push_back(trimmedRight(text.substr(0, lastBreak)));
        text.remove_prefix(lastBreak);
        while (!text.empty() && text.front() == Char(' ')) text.remove_prefix(1);
    }
}

// The lines the text takes in the given width, blanks at their ends dropped; widthOf measures
// a piece of the text in the face it is drawn in. A line feed ends a line (the missing
// picture's notice puts each folder on a line of its own). A run wider than the line that
// cannot be broken is cut where the line is full and goes on on the next.
template <typename Char, typename Measure>
std::vector<std::basic_string_view<Char>> wrappedLines(std::basic_string_view<Char> text,
                                                       double width, const Measure& widthOf) {
    std::vector<std::basic_string_view<Char>> lines;
    if (text.empty()) return lines;
    for (;;) {
        const std::size_t feed = text.find(Char('\n'));
        wrapParagraph(text.substr(0, feed), width, widthOf, lines);
        if (feed == std::basic_string_view<Char>::npos) return lines;
        text.remove_prefix(feed + 1);
    }
}

// Where a label's lines lie, in pixels, for a face of the given em and line height. Chinese
// characters fill the em square, from 0.88 em above their baseline to 0.12 em below: the first
// line's square starts at the top of the label whatever ascent the face declares, so that
// every face puts the text in the same place. A label that sets its step in ems steps that
// far from line to line, any other one line height of its face.
inline constexpr double kEmAboveBaseline = 0.88;

struct LineSteps {
    double baseline;  // from a line's top
    double step;      // from one line's top to the next
    double em;

    // The height the lines take down to the bottom of the last one's em square.
    constexpr double heightOf(std::size_t lines) const {
        return lines == 0 ? 0 : static_cast<double>(lines - 1) * step + em;
    }
};

constexpr LineSteps lineSteps(double em, double lineHeight, std::optional<double> stepInEms) {
    return {em * kEmAboveBaseline, stepInEms ? em * *stepInEms : lineHeight, em};
}

}  // namespace form
