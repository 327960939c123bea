// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/window/compiled_keymap.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>
#include <cstdlib>
#include <memory>

#include "window/keys/xkb_keymaps.h"

namespace window::testing {
namespace {

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;

Keymap compile(const char* layouts, const char* variants) {
    // Unlike the program's readers, this context reads the system's layout files.
    const Context context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    // EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's ASSERT macros only work in
    // functions that return void; a failed check is recorded and the code still carries on.
    EXPECT_TRUE(context);
    // The layouts and variants are comma lists matched by position: "ru,us" with ",dvorak" puts
    // Dvorak on the second layout only.
    const xkb_rule_names names{"evdev", "pc105", layouts, variants, nullptr};
    Keymap keymap(
        context ? xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr,
        xkb_keymap_unref);
    EXPECT_TRUE(keymap) << "no keymap for the layouts " << layouts;
    return keymap;
}

}  // namespace

KeymapLetters compiledKeymap(const char* layouts, const char* variants) {
    const Keymap keymap = compile(layouts, variants);
    // A keymap that did not compile gives empty letters, so the caller goes on with the failure
    // already recorded.
    return keymap ? keymapLettersOf(keymap.get()) : KeymapLetters{};
}

std::string compiledKeymapText(const char* layouts) {
    const Keymap keymap = compile(layouts, "");
    if (!keymap) return {};
    // libxkbcommon hands back a malloc'd string that the caller owns, so it is released with
    // std::free.
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace window::testing
