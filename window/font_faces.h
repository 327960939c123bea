// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's type faces: its own, built in (faces/), under the Windows names it was drawn
// with, and the installed Debian faces of the same style as their substitutes.
#pragma once

#include <QFont>
#include <QList>

namespace window {

inline constexpr char kMingFace[] = "新細明體";          // labels and buttons
inline constexpr char kKaiFace[] = "標楷體";             // the two hints
inline constexpr char kBannerFace[] = "王漢宗特明體繁";  // the banner, credit and title

// Adds the built-in faces to the application's font database, from the program's
// resources, and returns the ids Qt gave them (removeApplicationFont takes them). Call
// once, after the application object exists and before any window font is made; a face
// Qt refuses is left out, and the window draws that face's texts with installed faces.
QList<int> registerBuiltInFaces();

// Maps each Windows face to installed Debian faces of the same style: what the window
// draws with when its own faces are not registered.
void registerFontSubstitutes();

// Keeps the desktop's own user-interface font and size, but has its Chinese drawn from a
// Traditional Chinese face: without it the fallback follows the locale
// and may pick Simplified or Japanese forms, or a face far smaller than the Latin text.
void preferTraditionalChineseFallback();

// A font of the given face at a size in points (meant for a 96 dpi screen): the built-in
// face first, then the Windows face and its substitutes, then the system's fallback for
// a character none of them has.
QFont windowFont(const char* face, double points, bool bold);

// The font unhinted and unshaped, the way the window draws all its text.
QFont plainlyRendered(QFont font);

}  // namespace window
