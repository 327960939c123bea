// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/page_platform.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "faces/built_in_faces.h"
#include "form/background.h"
#include "form/line_breaks.h"
#include "layout/form1_texts.h"
#include "web/page_words.h"
#include "web/utf16_text.h"

// The page's side of each call, in face.js: the script draws, the C++ decides. Texts go as
// UTF-8 with their length, pixels as RGBA rows, the form's enums as the page's words for them.
// clang-format off
EM_JS(void, page_add_control, (int id, const char* name, const char* kind, int x, int y,
                               int width, int height, int inFrame, const char* family,
                               double px, int bold, const char* align, int colour,
                               int visible), {
    CangjieFace.addControl({id, name: UTF8ToString(name), kind: UTF8ToString(kind), x, y, width,
                            height, inFrame: !!inFrame, family: UTF8ToString(family), px,
                            bold: !!bold, align: UTF8ToString(align), colour,
                            visible: !!visible});
});
// The name and description go with their byte lengths, so the views need not end in a null;
// announced reaches the page as a boolean.
EM_JS(void, page_name_control, (int id, const char* name, int nameLength,
                                 const char* description, int descriptionLength, int announced), {
    CangjieFace.nameControl(id, UTF8ToString(name, nameLength),
                            UTF8ToString(description, descriptionLength), !!announced);
});
EM_JS(void, page_add_list_item, (const char* text, int length), {
    CangjieFace.addListItem(UTF8ToString(text, length));
});
EM_JS(void, page_set_focus_order, (int id, int place), {
    CangjieFace.setFocusOrder(id, place);
});
EM_JS(void, page_set_window, (int width, int height, const char* caption, const char* ok,
                              const char* cancel), {
    CangjieFace.setWindow(width, height, UTF8ToString(caption), UTF8ToString(ok),
                          UTF8ToString(cancel));
});
EM_JS(void, page_fill_rect, (int x, int y, int width, int height, int rgb), {
    CangjieFace.background.fillRect(x, y, width, height, rgb);
});
EM_JS(void, page_fill_circle, (double x, double y, double radius, int rgb), {
    CangjieFace.background.fillCircle(x, y, radius, rgb);
});
// xy is a byte address in the program's memory. Shifting it right by 3 turns it into an index of
// doubles, and the view spans 2 * count of them: one x and one y per point, in the order
// PagePainter::path lays them out.
EM_JS(void, page_path, (const double* xy, int count, int closed, double width, int rgb), {
    CangjieFace.background.path(HEAPF64.subarray(xy >> 3, (xy >> 3) + 2 * count), !!closed,
                                width, rgb);
});
// length counts UTF-16 units, and UTF16ToString's limit is in bytes, hence 2 * length.
EM_JS(double, page_measure, (int id, const char16_t* text, int length), {
    return CangjieFace.measure(id, UTF16ToString(text, 2 * length));
});
EM_JS(void, page_set_text, (int id, const char* text, int length), {
    CangjieFace.setText(id, UTF8ToString(text, length));
});
EM_JS(double, page_line_height, (int id), { return CangjieFace.lineHeight(id); });
// The lines arrive as one UTF-16 text joined with '\n', as setText joins them, and are split back
// apart here.
EM_JS(void, page_set_lines, (int id, const char16_t* text, int length, double baseline,
                             double step), {
    CangjieFace.setLines(id, UTF16ToString(text, 2 * length).split('\n'), baseline, step);
});
EM_JS(void, page_set_enabled, (int id, int enabled), {
    CangjieFace.setEnabled(id, !!enabled);
});
EM_JS(void, page_set_visible, (int id, int visible), {
    CangjieFace.setVisible(id, !!visible);
});
EM_JS(void, page_set_picture, (int id, const std::uint8_t* rgba, int width, int height), {
    // A view of the program's memory, not a copy: the canvas copies the pixels it is given.
    CangjieFace.setPicture(id, rgba ? new Uint8ClampedArray(HEAPU8.buffer, rgba,
                                                            4 * width * height) : null,
                           width, height);
});
EM_JS(void, page_click, (int id), { CangjieFace.click(id); });
EM_JS(int, page_list_index, (), { return CangjieFace.listIndex(); });
EM_JS(int, page_focused, (), { return CangjieFace.focused(); });
EM_JS(void, page_focus, (int id), { CangjieFace.focus(id); });
EM_JS(void, page_close_popups, (), { CangjieFace.closePopups(); });
EM_JS(void, page_start_timer, (int id, int period), { CangjieFace.startTimer(id, period); });
EM_JS(void, page_stop_timer, (int id), { CangjieFace.stopTimer(id); });
// input is 1 for an input box and 0 for a message box. The number returned names the box for
// page_wait_box and page_take_answer.
EM_JS(int, page_open_box, (const char* text, int length, const char* icon, const char* title,
                           int titleLength, int input), {
    return CangjieFace.openBox({text: UTF8ToString(text, length), icon: UTF8ToString(icon),
                                title: UTF8ToString(title, titleLength), input: !!input});
});
// The one call the program waits in: the box's next event, a tick (its timer) or -1 for closed.
EM_ASYNC_JS(int, page_wait_box, (int box), { return await CangjieFace.nextInBox(box); });
// The typed text is copied into memory taken with the program's malloc, so that the C++ side owns
// it and releases it with free. A null answer comes back as 0.
EM_JS(char*, page_take_answer, (int box), {
    const typed = CangjieFace.takeAnswer(box);
    if (typed === null) return 0;
    const size = lengthBytesUTF8(typed) + 1;
    const buffer = _malloc(size);
    stringToUTF8(typed, buffer, size);
    return buffer;
});
EM_JS(void, page_warn, (const char* line, int length), {
    console.warn(UTF8ToString(line, length));
});
EM_JS(void, page_end, (), { CangjieFace.end(); });
// clang-format on

namespace web {
namespace {

// A face's size in CSS pixels: the form's points are for a 96 dpi screen, as CSS's are.
double pixelsOf(form::FontChoice font) { return font.points * 96 / 72; }

// Packs a colour as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000. With channels of 0 to 255
// the result is never negative, so it cannot be confused with the -1 the constructor sends for "no
// colour".
int rgb(form::Colour colour) { return (colour.red << 16) | (colour.green << 8) | colour.blue; }
int idOf(form::ControlId control) { return static_cast<int>(control); }
int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

// The face's family, CSS's alignment and the box's icon as the page names them. No default:
// a new enumerator is a compile error here.
// clang-format off
const char* familyOf(form::Face face) {
    switch (face) {
        case form::Face::Kai: return faces::kBuiltInKai.family;
        case form::Face::Banner: return faces::kBuiltInBanner.family;
        // The page's list, frame and boxes are drawn in Ming too.
        case form::Face::Ming: case form::Face::Toolkit: return faces::kBuiltInMing.family;
    }
    // Reached only for a value outside the enumerators, which then falls back to Ming.
    return faces::kBuiltInMing.family;
}

const char* alignName(form::Align align) {
    switch (align) {
        case form::Align::Left: return "left";
        case form::Align::Centre: return "center";
        case form::Align::Right: return "right";
    }
    // Reached only for a value outside the enumerators.
    return "left";
}

const char* iconName(drill::MessageStyle style) {
    switch (style) {
        // Plain maps to the empty word, the same one runInputBox passes as its icon.
        case drill::MessageStyle::Plain: return "";
        case drill::MessageStyle::Critical: return "critical";
        case drill::MessageStyle::Warning: return "warning";
        case drill::MessageStyle::Information: return "information";
    }
    return "";
}
// clang-format on

// The background's figures, painted by the page's canvas.
class PagePainter final : public form::BackgroundPainter {
public:
    // The rectangle passes through in the form's units unchanged; only the colour is packed.
    void fillRect(layout::Rect rect, form::Colour colour) override {
        page_fill_rect(rect.left, rect.top, rect.width, rect.height, rgb(colour));
    }
    void fillCircle(form::Point centre, double radius, form::Colour colour) override {
        page_fill_circle(centre.x, centre.y, radius, rgb(colour));
    }
    // A polygon is sent as a closed path with width 0. strokeLine sends the same kind of path
    // open, with its stroke width.
    void fillPolygon(std::span<const form::Point> corners, form::Colour colour) override {
        path(corners, true, 0, colour);
    }
    void strokeLine(std::span<const form::Point> points, double width,
                    form::Colour colour) override {
        path(points, false, width, colour);
    }

private:
    // Flattens the points into x0, y0, x1, y1, … so that page_path can view them as one array of
    // doubles. The vector lives until page_path returns.
    static void path(std::span<const form::Point> points, bool closed, double width,
                     form::Colour colour) {
        std::vector<double> xy;
        xy.reserve(2 * points.size());
        for (const form::Point& p : points) {
            xy.push_back(p.x);
            xy.push_back(p.y);
        }
        page_path(xy.data(), static_cast<int>(points.size()), closed ? 1 : 0, width, rgb(colour));
    }
};

// The picture's pixels as the page's ImageData holds them: red, green, blue, alpha.
std::vector<std::uint8_t> rgbaOf(const bitmap::Picture& picture) {
    const auto width = static_cast<std::size_t>(picture.header.width);
    const auto height = static_cast<std::size_t>(picture.header.height);
    // An indexed picture holds one byte per pixel, an index into the palette. Any other picture
    // holds four bytes per pixel, one Argb each.
    const bool indexed = picture.header.indexed();
    // Four bytes per pixel, with the rows one after another and no padding, which is ImageData's
    // layout for a width by height image.
    std::vector<std::uint8_t> rgba(4 * width * height);
    for (std::size_t i = 0; i < width * height; ++i) {
        bitmap::Argb argb = 0;
        if (indexed) {
            const std::uint8_t index = picture.pixels[i];
            // An index past the end of the palette becomes 0xff000000, which writes black.
            argb = index < picture.palette.size() ? picture.palette[index] : 0xff000000;
        } else {
            // The four bytes are read as one Argb in WebAssembly's little-endian byte order.
            std::memcpy(&argb, &picture.pixels[4 * i], sizeof argb);
        }
        // The channels come out of the packed value: 0xFF336699 gives red 0x33, green 0x66, blue
        // 0x99.
        rgba[4 * i] = static_cast<std::uint8_t>(argb >> 16);
        rgba[4 * i + 1] = static_cast<std::uint8_t>(argb >> 8);
        rgba[4 * i + 2] = static_cast<std::uint8_t>(argb);
        // Alpha is always written as opaque, whatever the source's top byte holds.
        rgba[4 * i + 3] = 0xff;
    }
    return rgba;
}

}  // namespace

PagePlatform::PagePlatform() {
    // The window's size and button texts go first, then the background is painted through
    // PagePainter, and then the controls are added one by one.
    page_set_window(form::kClientSize.width, form::kClientSize.height, window::kCaption,
                    window::kOkText, window::kCancelText);
    PagePainter painter;
    form::paintBackground(painter);
    for (const form::Control& c : form::kControls) {
        // Each control is added and named before its text is set, because setText measures a label
        // through that control's id and font.
        page_add_control(idOf(c.id), c.name, kindName(c.kind), c.rect.left, c.rect.top,
                         c.rect.width, c.rect.height, c.inFrame ? 1 : 0, familyOf(c.font.face),
                         pixelsOf(c.font), c.font.bold ? 1 : 0, alignName(c.align),
                         c.colour ? rgb(*c.colour) : -1, c.visible ? 1 : 0);
        page_name_control(idOf(c.id), c.accessibleName.data(), lengthOf(c.accessibleName),
                          c.description.data(), lengthOf(c.description), c.announced ? 1 : 0);
        // A control with empty text is left as the page made it.
        if (!c.text.empty()) setText(c.id, c.text);
    }
    for (const std::string_view item : form::kListItems)
        page_add_list_item(item.data(), lengthOf(item));
    // A control's position in kFocusOrder is its place in the focus order, counted from 0.
    for (std::size_t place = 0; place < form::kFocusOrder.size(); ++place) {
        page_set_focus_order(idOf(form::kFocusOrder[place]), static_cast<int>(place));
    }
}

void PagePlatform::setText(form::ControlId control, std::string_view text) {
    const form::Control& c = form::control(control);
    // Every kind but Label takes its text as UTF-8, unchanged and unwrapped.
    if (c.kind != form::ControlKind::Label) {
        page_set_text(idOf(control), text.data(), lengthOf(text));
        return;
    }
    // A label's lines break where the form says, measured in the page's face, and lie where
    // it says, whatever the engine's own line height and ascent.
    const std::u16string wide = toUtf16(text);
    const auto lines =
        form::wrappedLines(std::u16string_view(wide), c.rect.width, [&](std::u16string_view piece) {
            return page_measure(idOf(control), piece.data(), static_cast<int>(piece.size()));
        });
    std::u16string joined;
    for (const std::u16string_view line : lines) {
        // A '\n' goes between lines but not before the first, giving the separator page_set_lines
        // splits on.
        if (!joined.empty()) joined += u'\n';
        joined += line;
    }
    // pixelsOf turns points into CSS pixels (9 points gives 9 * 96 / 72 = 12). Together with the
    // page's own line height and the form's lineStep, this gives the baseline and the step at
    // which each line is placed.
    const form::LineSteps steps =
        form::lineSteps(pixelsOf(c.font), page_line_height(idOf(control)), c.lineStep);
    page_set_lines(idOf(control), joined.data(), static_cast<int>(joined.size()), steps.baseline,
                   steps.step);
}

void PagePlatform::setEnabled(form::ControlId control, bool enabled) {
    page_set_enabled(idOf(control), enabled ? 1 : 0);
}

void PagePlatform::setVisible(form::ControlId control, bool visible) {
    page_set_visible(idOf(control), visible ? 1 : 0);
}

// A null picture clears the control with a 0 by 0 size. Otherwise the pixels are converted and
// handed over while rgba still lives, and the page's canvas copies them.
void PagePlatform::setPicture(form::ControlId control, const bitmap::Picture* picture) {
    if (picture == nullptr) {
        page_set_picture(idOf(control), nullptr, 0, 0);
        return;
    }
    const std::vector<std::uint8_t> rgba = rgbaOf(*picture);
    page_set_picture(idOf(control), rgba.data(), static_cast<int>(picture->header.width),
                     static_cast<int>(picture->header.height));
}

void PagePlatform::click(form::ControlId button) { page_click(idOf(button)); }

int PagePlatform::listIndex() const { return page_list_index(); }

// The page's number is turned back into a ControlId only when it is an index of kControls. A
// negative number, or one at or past kControls.size(), reports no focus.
std::optional<form::ControlId> PagePlatform::focused() const {
    const int id = page_focused();
    if (id < 0 || static_cast<std::size_t>(id) >= form::kControls.size()) return std::nullopt;
    return static_cast<form::ControlId>(id);
}

void PagePlatform::focus(form::ControlId control) { page_focus(idOf(control)); }

void PagePlatform::closePopups() { page_close_popups(); }

// The period comes from the form's table for that timer, not from the caller.
void PagePlatform::startTimer(form::TimerId timer) {
    page_start_timer(static_cast<int>(timer), form::periodOf(timer));
}

void PagePlatform::stopTimer(form::TimerId timer) { page_stop_timer(static_cast<int>(timer)); }

// The text waitFor returns is dropped. The call returns only once the box has closed.
void PagePlatform::runMessageBox(std::string_view text, drill::MessageStyle style,
                                 std::string_view title) {
    waitFor(page_open_box(text.data(), lengthOf(text), iconName(style), title.data(),
                          lengthOf(title), 0));
}

// input is set to 1 and the icon left empty. The result is the typed text, or an empty string when
// the page gives none.
std::string PagePlatform::runInputBox(std::string_view prompt, std::string_view title) {
    return waitFor(
        page_open_box(prompt.data(), lengthOf(prompt), "", title.data(), lengthOf(title), 1));
}

std::string PagePlatform::waitFor(int box) {
    // The page cannot block, so the program's stack is put aside while it waits (asyncify),
    // and one wait at a time: a box opened meanwhile is opened from inside this one's wait.
    for (int event = page_wait_box(box); event >= 0; event = page_wait_box(box)) {
        // Without an onTick handler the tick is dropped and the wait goes on.
        if (tick_) tick_(static_cast<form::TimerId>(event));
    }
    // The answer was allocated with malloc on the page's side, so it is released with free. A null
    // answer gives an empty string.
    const std::unique_ptr<char, decltype(&std::free)> typed(page_take_answer(box), &std::free);
    return typed ? std::string(typed.get()) : std::string();
}

// The line goes to the browser console as a warning, passed with its length.
void PagePlatform::warn(std::string_view line) { page_warn(line.data(), lengthOf(line)); }

// Hands the ending to the page's script. Nothing on the C++ side is torn down here.
void PagePlatform::end() { page_end(); }

}  // namespace web
