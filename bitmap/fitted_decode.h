// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A large picture decoded straight to the size of the box that shows it, a row at a time:
// no buffer the size of the whole picture is made (an uncompressed one), and no toolkit
// then scales one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "bitmap/bitmap_pixels.h"

namespace bitmap {

// Whether a picture is fitted while it is decoded for a box of `width` x `height` device
// pixels: when it is at least the box in both directions and has more than four times its
// pixels. A picture of up to twice the box's width and height, as the shipped prompts are
// made for 2x screens, goes on being decoded whole and fitted by its face.
bool fitsWhileDecoding(const Header& header, int width, int height);

// The picture of `file` (whose header is `header`) stretched to `width` x `height`,
// proportions not kept: each pixel the rounded average of the picture's pixels whose
// position falls in it. Rows top first, no padding, each pixel 0xffRRGGBB. A run-length
// picture is decoded to its indices first (one byte a pixel). Nothing when the box is
// larger than the picture in either direction or the pixels cannot be decoded.
std::optional<std::vector<Argb>> decodeFitted(std::span<const std::uint8_t> file,
                                              const Header& header, int width, int height);

}  // namespace bitmap
