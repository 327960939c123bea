// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's UTF-8 texts as the page's strings hold them: UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace web {

// Each well-formed sequence as its code point; a byte that starts none as U+FFFD.
std::u16string toUtf16(std::string_view utf8);

}  // namespace web
