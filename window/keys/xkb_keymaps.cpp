// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/xkb_keymaps.h"

#include <xkbcommon/xkbcommon.h>

namespace window {

// One deleter type with two overloads serves both handle aliases; each drops the reference its
// create call returned.
void XkbUnref::operator()(xkb_context* context) const { xkb_context_unref(context); }

void XkbUnref::operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }

XkbContext newXkbContext() {
    // These flags keep the context from reading layout files or the XKB_DEFAULT_* variables, so
    // any keymap compiled in it must come whole from a buffer or the server.
    return XkbContext(xkb_context_new(static_cast<xkb_context_flags>(
        XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
}

KeymapLetters keymapLettersOf(xkb_keymap* keymap) {
    KeymapLetters letters;
    letters.groupCount = static_cast<int>(xkb_keymap_num_layouts(keymap));
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    // key != 0 ends the loop if the counter wraps past the largest keycode, which would otherwise
    // loop forever when the maximum is the type's largest value.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= last && key != 0; ++key) {
        const xkb_layout_index_t groups = xkb_keymap_num_layouts_for_key(keymap, key);
        // A key with no groups gets no entry, so a lookup in keys tells whether the keymap has the
        // key at all.
        if (groups == 0) continue;
        auto& keyGroups = letters.keys[key];
        for (xkb_layout_index_t group = 0; group < groups; ++group) {
            auto& levels = keyGroups.emplace_back();
            const xkb_level_index_t count = xkb_keymap_num_levels_for_key(keymap, key, group);
            for (xkb_level_index_t level = 0; level < count; ++level) {
                const xkb_keysym_t* syms = nullptr;
                const int n = xkb_keymap_key_get_syms_by_level(keymap, key, group, level, &syms);
                // Only a level's first keysym is kept; an empty level stores NoSymbol (0), so each
                // list index stays equal to its level number.
                levels.push_back(n > 0 ? syms[0] : XKB_KEY_NoSymbol);
            }
        }
    }
    return letters;
}

}  // namespace window
