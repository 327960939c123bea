// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/label_text.h"

#include <algorithm>
#include <vector>

#include "form/line_breaks.h"
#include "win32/gdi_handles.h"

namespace winface {
namespace {

// Where each character of a text starts, and where the last one ends, in a font.
class Spacing {
public:
    Spacing(HDC dc, HFONT font, std::wstring_view text) : text_(text), starts_(text.size() + 1) {
        const Selection selected(dc, font);
        SIZE total{};
        // The ends of the first 1, 2, ... characters.
        GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), 0, nullptr,
                              starts_.data() + 1, &total);
    }

    // The width of a piece of the text.
    int widthOf(std::wstring_view piece) const {
        const std::size_t from = offsetOf(piece);
        return starts_[from + piece.size()] - starts_[from];
    }
    // Each character's advance in a piece of the text.
    std::vector<INT> advancesOf(std::wstring_view piece) const {
        const std::size_t from = offsetOf(piece);
        std::vector<INT> advances(piece.size());
        for (std::size_t i = 0; i < piece.size(); ++i)
            advances[i] = starts_[from + i + 1] - starts_[from + i];
        return advances;
    }

private:
    std::size_t offsetOf(std::wstring_view piece) const {
        return static_cast<std::size_t>(piece.data() - text_.data());
    }

    std::wstring_view text_;
    std::vector<int> starts_;
};

}  // namespace

void drawLabelText(HDC dc, std::wstring_view text, const RECT& box, form::Align align,
                   std::optional<double> lineStep, HFONT spacingFont) {
    if (text.empty()) return;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int width = box.right - box.left;
    const form::LineSteps steps =
        form::lineSteps(metrics.tmHeight - metrics.tmInternalLeading,
                        metrics.tmHeight + metrics.tmExternalLeading, lineStep);
    const Spacing spacing(dc, spacingFont, text);
    const auto measure = [&spacing](std::wstring_view piece) {
        return static_cast<double>(spacing.widthOf(piece));
    };
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    double top = box.top;
    for (const std::wstring_view line : form::wrappedLines(text, width, measure)) {
        if (top >= box.bottom) break;
        const int lineWidth = spacing.widthOf(line);
        // A line wider than the label starts at its left and is cut off at the right.
        const int room = std::max(width - lineWidth, 0);
        int left = box.left;
        if (align == form::Align::Centre) left += room / 2;
        if (align == form::Align::Right) left += room;
        const std::vector<INT> advances = spacing.advancesOf(line);
        ExtTextOutW(dc, left, static_cast<int>(top + steps.baseline + 0.5), ETO_CLIPPED, &box,
                    line.data(), static_cast<UINT>(line.size()), advances.data());
        top += steps.step;
    }
    SetTextAlign(dc, oldAlign);
}

}  // namespace winface
