// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The names of the two feedback marks' pictures, beside the prompts' picture names: the
// generator draws "<name>.bmp", the window loads it.
#pragma once

#include <string_view>

namespace drill {

inline constexpr std::string_view kCorrectMarkPicture = "correct";
inline constexpr std::string_view kIncorrectMarkPicture = "incorrect";

}  // namespace drill
