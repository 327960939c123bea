// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/label_text.h"

namespace winface {
namespace {

bool isIdeograph(wchar_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that never start a line (closing punctuation), and ones that never end one.
bool closes(wchar_t c) {
    return std::wstring_view(
               L",.;:!?)]}\x3001\x3002\xFF0C\xFF1A\xFF1B\xFF01\xFF1F\x300D\x300F\xFF09")
               .find(c) != std::wstring_view::npos;
}
bool opens(wchar_t c) {
    return std::wstring_view(L"([{\"\x300C\x300E\xFF08").find(c) != std::wstring_view::npos;
}

// May a line break come between the two characters?
bool breakBetween(wchar_t before, wchar_t after) {
    if (before == L' ') return after != L' ';
    if (closes(after) || opens(before)) return false;
    return isIdeograph(before) || isIdeograph(after);
}

int widthOf(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

std::wstring_view trimmedRight(std::wstring_view line) {
    while (!line.empty() && line.back() == L' ') line.remove_suffix(1);
    return line;
}

}  // namespace

std::vector<std::wstring_view> wrappedLines(HDC dc, std::wstring_view text, int width) {
    std::vector<std::wstring_view> lines;
    while (!text.empty()) {
        std::size_t lastBreak = 0;  // the longest start of the text that fits and may end a line
        std::size_t end = 1;
        for (; end <= text.size(); ++end) {
            if (end < text.size() && !breakBetween(text[end - 1], text[end])) continue;
            if (widthOf(dc, trimmedRight(text.substr(0, end))) > width) break;
            lastBreak = end;
        }
        if (lastBreak == 0) {
            // Nothing fits: the first unbreakable run goes alone, and is cut off.
            lastBreak = end > text.size() ? text.size() : end;
        }
        lines.push_back(trimmedRight(text.substr(0, lastBreak)));
        text.remove_prefix(lastBreak);
        while (!text.empty() && text.front() == L' ') text.remove_prefix(1);
    }
    return lines;
}

void drawLabelText(HDC dc, std::wstring_view text, const RECT& box, Align align, bool tight) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int width = box.right - box.left;
    // A tight label steps one em a line: Chinese characters fill the em square, from 0.88 em
    // above their baseline to 0.12 em below, and each line's square starts where the last
    // one's ends.
    const int em = metrics.tmHeight - metrics.tmInternalLeading;
    const int step = tight ? em : metrics.tmHeight + metrics.tmExternalLeading;
    const int baselineOffset = tight ? (em * 88 + 50) / 100 : metrics.tmAscent;
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    int top = box.top;
    for (const std::wstring_view line : wrappedLines(dc, text, width)) {
        if (top >= box.bottom) break;
        const int lineWidth = widthOf(dc, line);
        int left = box.left;
        if (align == Align::Centre) left += (width - lineWidth) / 2;
        if (align == Align::Right) left += width - lineWidth;
        ExtTextOutW(dc, left, top + baselineOffset, ETO_CLIPPED, &box, line.data(),
                    static_cast<UINT>(line.size()), nullptr);
        top += step;
    }
    SetTextAlign(dc, oldAlign);
}

}  // namespace winface
