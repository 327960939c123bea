// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's control table as JSON, for the page's end-to-end test to find each control's
// place, name and role by: run under node, apart from the page it checks.
#include <cstdio>
#include <string>
#include <string_view>

#include "form/form_controls.h"
#include "web/page_words.h"

namespace {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main() {
    std::printf("{\"width\": %d, \"height\": %d, \"controls\": [", form::kClientSize.width,
                form::kClientSize.height);
    const char* separator = "";
    for (const form::Control& c : form::kControls) {
        std::printf(
            "%s\n{\"name\": \"%s\", \"kind\": \"%s\", \"left\": %d, \"top\": %d, \"width\": %d, "
            "\"height\": %d, \"inFrame\": %s, \"visible\": %s, \"text\": %s, "
            "\"accessibleName\": %s, \"description\": %s, \"announced\": %s}",
            separator, c.name, web::kindName(c.kind), c.rect.left, c.rect.top, c.rect.width,
            c.rect.height, c.inFrame ? "true" : "false", c.visible ? "true" : "false",
            quoted(c.text).c_str(), quoted(c.accessibleName).c_str(), quoted(c.description).c_str(),
            c.announced ? "true" : "false");
        separator = ",";
    }
    std::printf("]}\n");
}
