// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where every control of Form1 lies, in twips, relative to its container (the window, or
// the results frame for Label4 to Label7), in plain C++ for both faces: the Qt window, the
// Win32 window, the picture generator and the benchmarks take the rectangles from here;
// scripts read them from the test probe.
#pragma once

#include "layout/twips.h"

namespace layout {

inline constexpr Size kClientSize{twipsToPixels(15075), twipsToPixels(10980)};

inline constexpr Rect kImage3 = twipsRect(4080, 360, 6495, 7215);       // the prompt
inline constexpr Rect kMark = twipsRect(11760, 2880, 2895, 2535);       // Image1 and Image2
inline constexpr Rect kBannerTitle = twipsRect(10920, 0, 4215, 1095);   // Label8(2)
inline constexpr Rect kBannerName = twipsRect(11040, 960, 4215, 2535);  // Label8(0)
inline constexpr Rect kCredit = twipsRect(480, 360, 3135, 1935);        // Label8(1)
inline constexpr Rect kEscHint = twipsRect(480, 2760, 2775, 1095);      // Label9(1)
inline constexpr Rect kDurationHint = twipsRect(0, 6960, 2535, 735);    // Label9(0)
inline constexpr Rect kCombo1 = twipsRect(0, 7800, 2415, 300);
inline constexpr Rect kCommand1 = twipsRect(840, 8280, 2295, 615);
inline constexpr Rect kCommand2 = twipsRect(3240, 8280, 2175, 615);
inline constexpr Rect kLabel1 = twipsRect(11760, 7320, 2295, 615);
inline constexpr Rect kLabel2 = twipsRect(11640, 8160, 2295, 615);
inline constexpr Rect kLabel3 = twipsRect(11640, 9120, 4215, 735);
inline constexpr Rect kFrame2 = twipsRect(840, 9000, 10335, 1695);
inline constexpr Rect kLabel4 = twipsRect(240, 360, 4335, 495);   // in Frame2
inline constexpr Rect kLabel5 = twipsRect(240, 960, 4335, 495);   // in Frame2
inline constexpr Rect kLabel6 = twipsRect(5160, 360, 4335, 495);  // in Frame2
inline constexpr Rect kLabel7 = twipsRect(5160, 960, 4335, 495);  // in Frame2
inline constexpr Rect kText1 = twipsRect(8760, 9840, 1575, 285);
// Over the prompt, a little in from its edges: where a prompt that cannot be shown is said.
inline constexpr Rect kPromptNotice = twipsRect(4320, 2760, 6015, 2400);

}  // namespace layout
