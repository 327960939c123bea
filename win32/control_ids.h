// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the Win32 window names the form's controls: each control's child-window identifier
// follows its row in the form's table, and the window classes let a tool outside the
// program (an accessibility tool, a test) find the window.
#pragma once

#include <optional>

#include "form/form_controls.h"

namespace winface {

inline constexpr wchar_t kForm1Class[] = L"CangjieDrillForm1";
inline constexpr wchar_t kFrameClass[] = L"CangjieDrillFrame";

// Above the identifiers the system's boxes use for their own buttons (IDOK, IDCANCEL...).
inline constexpr int kFirstControlId = 100;

constexpr int nativeId(form::ControlId control) {
    return kFirstControlId + static_cast<int>(control);
}

constexpr std::optional<form::ControlId> controlOfNativeId(int id) {
    for (const form::Control& row : form::kControls) {
        if (nativeId(row.id) == id) return row.id;
    }
    return std::nullopt;
}

}  // namespace winface
