// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The widest texts each label of the form can show: its own, and those the drill writes with
// the largest figures a drill can reach. Every face checks that each fits its label.
#pragma once

#include <string>
#include <vector>

#include "form/form_controls.h"

namespace form {

struct ShownText {
    ControlId label;
    std::string text;
    // A figure and its unit, read at a glance while the clock runs: on one line.
    bool oneLine = false;
};

std::vector<ShownText> widestTexts();

// The part of a control's rectangle the learner sees: the window's edge cuts the labels the
// layout lets reach past it.
layout::Rect visibleRect(const Control& control);

}  // namespace form
