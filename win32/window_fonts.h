// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's fonts: the faces the program carries, at the form's sizes, for a given DPI.
#pragma once

#include <windows.h>

#include <vector>

#include "win32/gdi_handles.h"

namespace winface {

enum class Face { Ming, Kai, Banner };

struct FontChoice {
    Face face;
    double points;  // for a 96 dpi screen, scaled to the window's DPI
    bool bold;
};

inline constexpr FontChoice kCounterFont{Face::Ming, 18, true};  // labels and buttons
inline constexpr FontChoice kHintFont{Face::Kai, 14.25, true};   // the two hints
inline constexpr FontChoice kBannerFont{Face::Banner, 48, false};
// The toolkit's default for the list, the frame's title and the boxes: the Ming face at
// the size Chinese Windows draws its dialogs in.
inline constexpr FontChoice kControlFont{Face::Ming, 9, false};

UniqueFont createFont(FontChoice choice, UINT dpi);

// The faces compiled into the program (RCDATA resources), registered for this process only:
// the system need not have any Chinese font.
class EmbeddedFaces {
public:
    explicit EmbeddedFaces(HINSTANCE instance);
    ~EmbeddedFaces();
    EmbeddedFaces(const EmbeddedFaces&) = delete;
    EmbeddedFaces& operator=(const EmbeddedFaces&) = delete;

    std::size_t count() const { return handles_.size(); }

private:
    std::vector<HANDLE> handles_;
};

}  // namespace winface
