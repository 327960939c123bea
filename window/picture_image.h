// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's pictures as Qt images: what the picture files read and decode, made into an
// image Qt draws. The files, the folders and the bounds are the form's.
#pragma once

#include <QImage>

#include "bitmap/bitmap_pixels.h"

namespace window {

// The decoded picture as an image: an indexed picture as Format_Indexed8 with a colour for
// every index, any other as Format_RGB32.
QImage imageOf(const bitmap::Picture& picture);

}  // namespace window
