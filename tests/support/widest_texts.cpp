// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/widest_texts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "drill/texts.h"

namespace form {
namespace {

// The most keys a drill of the longest length can count: a held key counts once, a hand does
// not reach 100 keys a second for 3,276.7 s, and Esc counts two. Six digits, the widest one.
constexpr std::int32_t kWidestCount = 888'888;
// Correct keys a second: at most a handful a tenth of a second.
constexpr double kWidestSpeed = 88.8;
constexpr std::int16_t kLongestTicks = std::numeric_limits<std::int16_t>::max();

}  // namespace

std::vector<ShownText> widestTexts() {
    std::vector<ShownText> texts;
    for (const Control& control : kControls) {
        if (control.kind == ControlKind::Label && !control.text.empty())
            texts.push_back({control.id, std::string(control.text)});
    }
    texts.push_back({ControlId::Label1, drill::LiveCorrectText(kWidestCount), true});
    texts.push_back({ControlId::Label2, drill::LiveWrongText(kWidestCount), true});
    for (const std::int16_t ticks : {kLongestTicks, std::int16_t{18000}, std::int16_t{8888}})
        texts.push_back({ControlId::Label3, drill::RemainingTimeText(ticks), true});
    texts.push_back({ControlId::Label4, drill::ResultCorrectText(kWidestCount), true});
    texts.push_back({ControlId::Label5, drill::ResultWrongText(kWidestCount), true});
    texts.push_back({ControlId::Label6, drill::ResultSpeedText(kWidestSpeed), true});
    texts.push_back({ControlId::Label7, drill::ResultTimeText(kLongestTicks), true});
    return texts;
}

layout::Rect visibleRect(const Control& control) {
    layout::Rect rect = control.rect;
    if (!control.inFrame) rect.width = std::min(rect.right(), kClientSize.width) - rect.left;
    return rect;
}

}  // namespace form
