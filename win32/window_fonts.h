// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's fonts: the faces the program carries, at the form's sizes, for a given DPI.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "form/form_controls.h"
#include "win32/gdi_handles.h"

namespace winface {

UniqueFont createFont(form::FontChoice choice, UINT dpi);

// The fonts the window's controls use at one DPI, each made once, when first asked for.
class FontSet {
public:
    explicit FontSet(UINT dpi = 96) : dpi_(dpi) {}
    HFONT get(form::FontChoice choice);

private:
    UINT dpi_ = 96;
    std::vector<std::pair<form::FontChoice, UniqueFont>> fonts_;
};

// The faces compiled into the program (RCDATA resources), registered for this process only:
// the system need not have any Chinese font.
class EmbeddedFaces {
public:
    explicit EmbeddedFaces(HINSTANCE instance);
    ~EmbeddedFaces();
    EmbeddedFaces(const EmbeddedFaces&) = delete;
    EmbeddedFaces& operator=(const EmbeddedFaces&) = delete;

private:
    std::vector<HANDLE> handles_;
};

}  // namespace winface
