// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The kind of element the page makes for each kind of control, by the word the page's script
// knows it by: the page and the test that reads the control table back name them alike.
#pragma once

#include "form/form_controls.h"

namespace web {

// No default: a new kind is a compile error here.
// clang-format off
constexpr const char* kindName(form::ControlKind kind) {
    switch (kind) {
        case form::ControlKind::KeyBox: return "keybox";
        case form::ControlKind::Picture: return "picture";
        case form::ControlKind::Label: return "label";
        case form::ControlKind::List: return "list";
        case form::ControlKind::Button: return "button";
        case form::ControlKind::Frame: return "frame";
    }
    return "label";
}
// clang-format on

}  // namespace web
