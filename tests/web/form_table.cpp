// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's control table as JSON, for the page's end-to-end test to find each control's
// place by: run under node, apart from the page it checks.
#include <cstdio>

#include "form/form_controls.h"

int main() {
    std::printf("{\"width\": %d, \"height\": %d, \"controls\": [", form::kClientSize.width,
                form::kClientSize.height);
    const char* separator = "";
    for (const form::Control& c : form::kControls) {
        std::printf(
            "%s\n{\"name\": \"%s\", \"left\": %d, \"top\": %d, \"width\": %d, "
            "\"height\": %d, \"inFrame\": %s, \"visible\": %s}",
            separator, c.name, c.rect.left, c.rect.top, c.rect.width, c.rect.height,
            c.inFrame ? "true" : "false", c.visible ? "true" : "false");
        separator = ",";
    }
    std::printf("]}\n");
}
