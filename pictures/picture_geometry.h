// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Sizes and face of the generated pictures, shared by the generator and its tests.
#pragma once

#include <QSize>

#include "layout/form1_layout.h"

namespace pictures {

// Drawn at twice the size of the boxes that show them by default, so they stay sharp on
// a 2x screen and lose nothing when shown at 1x. The build can choose 1 for files a
// quarter the size that load faster (CMake option CANGJIE_PICTURE_SCALE).
#ifndef CANGJIE_PICTURE_SCALE
#define CANGJIE_PICTURE_SCALE 2
#endif
inline constexpr int kPictureScale = CANGJIE_PICTURE_SCALE;
static_assert(kPictureScale == 1 || kPictureScale == 2);
// In window pixels: the prompt's box, and each feedback mark's.
inline constexpr QSize kPromptBox{layout::kImage3.width, layout::kImage3.height};
inline constexpr QSize kMarkBox{layout::kMark.width, layout::kMark.height};
inline constexpr QSize kPromptSize = kPromptBox * kPictureScale;
inline constexpr QSize kMarkSize = kMarkBox * kPictureScale;

// Taiwan glyph forms, and every shape's code point is in this one face.
inline constexpr const char* kFaceFamily = "Noto Sans CJK TC";

}  // namespace pictures
