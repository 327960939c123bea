// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's UTF-8 texts as Windows' UTF-16, and back.
#pragma once

#include <string>
#include <string_view>

namespace winface {

std::wstring widened(std::string_view utf8);
std::string narrowed(std::wstring_view utf16);

}  // namespace winface
