// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/utf16_text.h"

#include <cstddef>

namespace web {

// Decodes one sequence per step. The lead byte gives the length, 1 to 4, or 0 for a byte that can
// start none: continuations, 0xC0, 0xC1, and 0xF5 and above.
std::u16string toUtf16(std::string_view utf8) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        // Takes the lead's payload bits. 0x7F >> 3 is 0x0F for a three-byte lead, so E4 B8 AD
        // gives 4, then 0x138, then 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        bool wellFormed = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // A bad sequence costs one U+FFFD and a single byte, so the bytes after it are read
        // afresh.
        if (!wellFormed || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        i += length;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

}  // namespace web
