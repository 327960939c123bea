// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's type faces under their Windows names, with substitutes from free fonts.
#pragma once

#include <QFont>

namespace window {

inline constexpr char kMingFace[] = "新細明體";          // labels and buttons
inline constexpr char kKaiFace[] = "標楷體";             // the two hints
inline constexpr char kBannerFace[] = "王漢宗特明體繁";  // the banner, credit and title

// Maps each Windows face to installed Debian faces of the same style. Call once, after the
// application object exists and before any window font is made.
void registerFontSubstitutes();

// Keeps the desktop's own user-interface font and size, but has its Chinese drawn from a
// Traditional Chinese face: without it the fallback follows the locale
// and may pick Simplified or Japanese forms, or a face far smaller than the Latin text.
void preferTraditionalChineseFallback();

// A font of the given face at a size in points (meant for a 96 dpi screen).
QFont windowFont(const char* face, double points, bool bold);

}  // namespace window
