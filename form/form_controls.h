// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's controls as one table: what each is, where it lies, what it says and in which face,
// in the order they stack, back to front. Every face (Qt, Win32, the browser) builds its
// native controls from this table in a loop; nothing about a control is written in a face.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "drill/drill_session.h"
#include "drill/duration_list.h"
#include "drill/texts.h"
#include "layout/form1_layout.h"
#include "layout/form1_names.h"
#include "layout/form1_texts.h"

namespace form {

enum class ControlId : std::uint8_t {
    Text1,
    Image3,
    Label8_2,
    Label8_0,
    Label8_1,
    Label9_1,
    Label9_0,
    Combo1,
    Command1,
    Command2,
    Label1,
    Label2,
    Label3,
    Frame2,
    Label4,
    Label5,
    Label6,
    Label7,
    PromptNotice,
    Image2,
    Image1,
};

enum class ControlKind : std::uint8_t { KeyBox, Picture, Label, List, Button, Frame };

// The faces the window draws with: the three it carries (faces/), and the toolkit's own
// user-interface face for the list, the frame's title and the key box.
enum class Face : std::uint8_t { Ming, Kai, Banner, Toolkit };

struct FontChoice {
    Face face = Face::Toolkit;
    double points = 9;  // for a 96 dpi screen; each face scales to its screen
    bool bold = false;

    friend constexpr bool operator==(const FontChoice&, const FontChoice&) = default;
};

inline constexpr FontChoice kCounterFont{Face::Ming, 18, true};  // counters, results, buttons
inline constexpr FontChoice kHintFont{Face::Kai, 14.25, true};   // the two hints
inline constexpr FontChoice kBannerFont{Face::Banner, 48, false};
// The list, the frame's title, the key box and the boxes: the Ming face at the size Chinese
// Windows draws its dialogs in.
inline constexpr FontChoice kToolkitFont{Face::Toolkit, 9, false};

enum class Align : std::uint8_t { Left, Centre, Right };

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

// The plain field the background's figures stand on; the window wherever nothing is drawn.
inline constexpr Colour kField{0x3b, 0x8a, 0x3b};
inline constexpr Colour kBlack{0, 0, 0};
// A picture that cannot be shown is said in its place, in white on the field.
inline constexpr Colour kWhite{0xff, 0xff, 0xff};

struct Control {
    ControlId id;
    const char* name;  // the object name tests, the probe and screen readers find it by
    ControlKind kind;
    layout::Rect rect;  // relative to its container
    bool inFrame;       // in Frame2, not on the window
    std::string_view text;
    FontChoice font;
    Align align;
    // Text set to this colour; nothing: the desktop's default text colour.
    std::optional<Colour> colour;
    // Ems from one line's top to the next; nothing: the face's own line height. The
    // banner's faces space their lines half an em wider than the face the layout was made
    // for, which would push the credit's second line below its fixed height.
    std::optional<double> lineStep;
    bool visible = true;  // when the window opens
};

namespace names = layout::names;
namespace texts = window;

// Combo1's items, in the list's order.
using drill::DurationItem;
using drill::kDurationItems;

// Back to front. The key box first, so that the opaque frame lies in front of it and hides
// it; the incorrect mark under the correct one, so that the correct mark is seen when both
// show.
// One control a row, its fields in the order of the struct.
// clang-format off
inline constexpr std::array kControls{
    Control{ControlId::Text1, names::kText1, ControlKind::KeyBox, layout::kText1, false, "", kToolkitFont, Align::Left, {}, {}},
    Control{ControlId::Image3, names::kImage3, ControlKind::Picture, layout::kImage3, false, "", kToolkitFont, Align::Left, {}, {}},
    Control{ControlId::Label8_2, names::kLabel8_2, ControlKind::Label, layout::kBannerTitle, false, texts::kBannerTitle, kBannerFont, Align::Centre, kBlack, {}},
    Control{ControlId::Label8_0, names::kLabel8_0, ControlKind::Label, layout::kBannerName, false, texts::kBannerName, kBannerFont, Align::Left, kBlack, {}},
    Control{ControlId::Label8_1, names::kLabel8_1, ControlKind::Label, layout::kCredit, false, texts::kCreditLine, kBannerFont, Align::Right, kBlack, 1.0},
    Control{ControlId::Label9_1, names::kLabel9_1, ControlKind::Label, layout::kEscHint, false, texts::kEscHint, kHintFont, Align::Right, kBlack, {}},
    Control{ControlId::Label9_0, names::kLabel9_0, ControlKind::Label, layout::kDurationHint, false, texts::kDurationHint, kHintFont, Align::Left, kBlack, {}},
    Control{ControlId::Combo1, names::kCombo1, ControlKind::List, layout::kCombo1, false, "", kToolkitFont, Align::Left, {}, {}},
    Control{ControlId::Command1, names::kCommand1, ControlKind::Button, layout::kCommand1, false, texts::kStartText, kCounterFont, Align::Centre, {}, {}},
    Control{ControlId::Command2, names::kCommand2, ControlKind::Button, layout::kCommand2, false, texts::kExitText, kCounterFont, Align::Centre, {}, {}},
    Control{ControlId::Label1, names::kLabel1, ControlKind::Label, layout::kLabel1, false, texts::kLiveLabelText, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Label2, names::kLabel2, ControlKind::Label, layout::kLabel2, false, texts::kLiveLabelText, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Label3, names::kLabel3, ControlKind::Label, layout::kLabel3, false, texts::kLiveLabelText, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Frame2, names::kFrame2, ControlKind::Frame, layout::kFrame2, false, texts::kResultsTitle, kToolkitFont, Align::Left, {}, {}},
    Control{ControlId::Label4, names::kLabel4, ControlKind::Label, layout::kLabel4, true, drill::kResultCorrectCaption, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Label5, names::kLabel5, ControlKind::Label, layout::kLabel5, true, drill::kResultWrongCaption, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Label6, names::kLabel6, ControlKind::Label, layout::kLabel6, true, drill::kResultSpeedCaption, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::Label7, names::kLabel7, ControlKind::Label, layout::kLabel7, true, drill::kResultTimeCaption, kCounterFont, Align::Left, {}, {}},
    Control{ControlId::PromptNotice, names::kPromptNotice, ControlKind::Label, layout::kPromptNotice, false, "", kHintFont, Align::Centre, kWhite, {}, false},
    Control{ControlId::Image2, names::kImage2, ControlKind::Picture, layout::kMark, false, "", kToolkitFont, Align::Left, {}, {}},
    Control{ControlId::Image1, names::kImage1, ControlKind::Picture, layout::kMark, false, "", kToolkitFont, Align::Left, {}, {}},
};
// clang-format on

// The controls Tab goes through, in order. Start has the focus when the window opens, so
// that Space or Enter starts a drill at once.
inline constexpr std::array kFocusOrder{ControlId::Command1, ControlId::Command2, ControlId::Combo1,
                                        ControlId::Text1};

constexpr const Control& control(ControlId id) {
    for (const Control& c : kControls) {
        if (c.id == id) return c;
    }
    return kControls.front();  // every id has its row (checked below)
}

constexpr bool everyIdHasItsRow() {
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (static_cast<std::size_t>(kControls[i].id) >= kControls.size()) return false;
        for (std::size_t j = i + 1; j < kControls.size(); ++j) {
            if (kControls[i].id == kControls[j].id) return false;
        }
    }
    return true;
}
static_assert(everyIdHasItsRow());

// The window's device-independent size.
inline constexpr layout::Size kClientSize = layout::kClientSize;

// The drill's timers and their periods.
enum class TimerId : std::uint8_t { Timer1, Timer2 };
// The drill clock: one tick.
inline constexpr int kClockPeriodMs = static_cast<int>(drill::kTick.count());
inline constexpr int kMarkPeriodMs = 1000;  // hides the marks

constexpr int periodOf(TimerId timer) {
    return timer == TimerId::Timer1 ? kClockPeriodMs : kMarkPeriodMs;
}

}  // namespace form
