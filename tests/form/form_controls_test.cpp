// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The control table every face builds its window from.

#include "form/form_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>

namespace form {
namespace {

// The labels the layout lets reach past the window's right edge: their texts end well before
// it.
constexpr ControlId kReachingPastTheRight[] = {ControlId::Label3, ControlId::Label8_0,
                                               ControlId::Label8_2};

std::size_t stackingOf(ControlId id) {
    const auto at = std::find_if(kControls.begin(), kControls.end(),
                                 [id](const Control& c) { return c.id == id; });
    return static_cast<std::size_t>(at - kControls.begin());
}

bool contains(const layout::Rect& outer, const layout::Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

TEST(FormControlsTest, NamesAreUnique) {
    std::set<std::string> names;
    for (const Control& c : kControls) {
        ASSERT_NE(c.name, nullptr);
        EXPECT_FALSE(std::string(c.name).empty());
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
    }
}

TEST(FormControlsTest, EveryControlLiesInsideItsContainer) {
    const layout::Rect window{0, 0, kClientSize.width, kClientSize.height};
    const layout::Rect frame{0, 0, control(ControlId::Frame2).rect.width,
                             control(ControlId::Frame2).rect.height};
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.name);
        EXPECT_GT(c.rect.width, 0);
        EXPECT_GT(c.rect.height, 0);
        const layout::Rect& container = c.inFrame ? frame : window;
        if (std::find(std::begin(kReachingPastTheRight), std::end(kReachingPastTheRight), c.id) ==
            std::end(kReachingPastTheRight)) {
            EXPECT_TRUE(contains(container, c.rect));
            continue;
        }
        // Only their right edge lies outside; should it come inside, the exception goes.
        EXPECT_TRUE(contains(
            container, {c.rect.left, c.rect.top, container.right() - c.rect.left, c.rect.height}));
        EXPECT_GT(c.rect.right(), container.right());
    }
    EXPECT_TRUE(contains(window, control(ControlId::Frame2).rect));
}

// Tab goes through controls that take the keyboard, each once, and starts at Start.
TEST(FormControlsTest, TheFocusOrderHoldsControlsThatTakeTheKeyboard) {
    EXPECT_EQ(kFocusOrder.front(), ControlId::Command1);
    std::set<ControlId> seen;
    for (const ControlId id : kFocusOrder) {
        const Control& c = control(id);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.id, id);
        EXPECT_TRUE(seen.insert(id).second);
        EXPECT_TRUE(c.kind == ControlKind::Button || c.kind == ControlKind::List ||
                    c.kind == ControlKind::KeyBox);
        EXPECT_TRUE(c.visible);
    }
    EXPECT_TRUE(seen.contains(ControlId::Text1));
}

// What lies over what: the frame hides the key box, the correct mark shows over the
// incorrect one, and the missing-picture notice lies over the prompt's place.
TEST(FormControlsTest, StackingHidesAndShowsWhatItShould) {
    const Control& keyBox = control(ControlId::Text1);
    const Control& frame = control(ControlId::Frame2);
    EXPECT_LT(stackingOf(ControlId::Text1), stackingOf(ControlId::Frame2));
    EXPECT_FALSE(keyBox.inFrame);
    EXPECT_TRUE(contains(frame.rect, keyBox.rect));

    EXPECT_LT(stackingOf(ControlId::Image2), stackingOf(ControlId::Image1));
    EXPECT_EQ(control(ControlId::Image2).rect, control(ControlId::Image1).rect);

    EXPECT_LT(stackingOf(ControlId::Image3), stackingOf(ControlId::PromptNotice));
    EXPECT_TRUE(contains(control(ControlId::Image3).rect, control(ControlId::PromptNotice).rect));
    EXPECT_FALSE(control(ControlId::PromptNotice).visible);
}

}  // namespace
}  // namespace form
