// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The control identifiers of Form1's child windows, by the controls' names: Label1 to
// Label7 are 1 to 7, so that a label's identifier is its number.
#pragma once

namespace winface {

// The window classes, for finding the window from outside (an accessibility tool, a test).
inline constexpr wchar_t kForm1Class[] = L"CangjieDrillForm1";
inline constexpr wchar_t kFrameClass[] = L"CangjieDrillFrame";

enum ControlId : int {
    kLabel1Id = 1,  // to kLabel7Id = 7
    kLabel7Id = 7,
    kBannerNameId = 80,    // Label8(0)
    kCreditId = 81,        // Label8(1)
    kBannerTitleId = 82,   // Label8(2)
    kDurationHintId = 90,  // Label9(0)
    kEscHintId = 91,       // Label9(1)
    kCommand1Id = 101,
    kCommand2Id = 102,
    kCombo1Id = 103,
    kText1Id = 104,
    kFrame2Id = 105,
};

}  // namespace winface
