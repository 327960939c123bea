// Sizes and face of the generated pictures, shared by the generator and its tests.
#pragma once

#include <QSize>

namespace pictures {

// Drawn at twice the size of the boxes that show them, so they stay sharp on a
// 2x screen and lose nothing when shown at 1x.
inline constexpr int kPictureScale = 2;
inline constexpr QSize kPromptBox{433, 481};  // the prompt box, in window pixels
inline constexpr QSize kMarkBox{193, 169};    // each feedback mark box
inline constexpr QSize kPromptSize = kPromptBox * kPictureScale;
inline constexpr QSize kMarkSize = kMarkBox * kPictureScale;

// Taiwan glyph forms, and every shape's code point is in this one face.
inline constexpr const char* kFaceFamily = "Noto Sans CJK TC";

inline constexpr const char* kCorrectMarkName = "correct";
inline constexpr const char* kIncorrectMarkName = "incorrect";

}  // namespace pictures
