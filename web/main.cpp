// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill in a page: the program assembled on the page's platform, and the events the page's
// script names for the form. The page calls web_start once the runtime is up and the faces
// are loaded.
#include <emscripten.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "faces/built_in_faces.h"
#include "form/drill_assembly.h"
#include "form/drill_form.h"
#include "form/picture_files.h"
#include "web/page_platform.h"

namespace {

// The one picture folder of the page, in its virtual file system: the loader unpacks the
// pictures there from the file of that name beside index.html, so that a notice of a missing
// picture names the file the learner finds in the site.
constexpr char kPictureFolder[] = "cangjie-drill.data";

struct Drill {
    web::PagePlatform platform;
    form::DrillForm form{platform, form::PictureFiles({std::filesystem::path(kPictureFolder)})};
    form::DrillAssembly assembly{form};
};

std::unique_ptr<Drill>& theDrill() {
    static std::unique_ptr<Drill> drill;
    return drill;
}

form::KeyPress keyPress(int code, int shift, int ctrl, int alt, int repeat) {
    const int bits = (shift != 0 ? form::kShiftBit : 0) | (ctrl != 0 ? form::kCtrlBit : 0) |
                     (alt != 0 ? form::kAltBit : 0);
    return {static_cast<std::int16_t>(code), static_cast<std::int16_t>(bits), repeat != 0};
}

// 1 when the page should do with the key what it would (the list's arrows, the browser's own
// shortcuts), 0 when the form took it or drops it.
int passedOn(form::KeyOutcome outcome) { return outcome == form::KeyOutcome::PassedOn ? 1 : 0; }

}  // namespace

extern "C" {

// The built-in faces the page loads before the window is built: one "family<TAB>file" a line.
EMSCRIPTEN_KEEPALIVE const char* web_face_files() {
    static const std::string lines = [] {
        std::string all;
        for (const faces::BuiltInFace& face :
             {faces::kBuiltInMing, faces::kBuiltInKai, faces::kBuiltInBanner}) {
            all.append(face.family).append("\t").append(face.file).append("\n");
        }
        return all;
    }();
    return lines.c_str();
}

// Builds the window and loads it; the window then waits for the page's events.
EMSCRIPTEN_KEEPALIVE void web_start() {
    auto& drill = theDrill();
    drill = std::make_unique<Drill>();
    drill->platform.onTick(
        [&drillForm = drill->form](form::TimerId timer) { drillForm.timerFired(timer); });
    drill->form.load();
}

EMSCRIPTEN_KEEPALIVE void web_clicked(int control) {
    theDrill()->form.clicked(static_cast<form::ControlId>(control));
}

// A key at the control of the window that has the focus.
EMSCRIPTEN_KEEPALIVE int web_key_down(int control, int code, int shift, int ctrl, int alt,
                                      int repeat) {
    return passedOn(theDrill()->form.keyDown(static_cast<form::ControlId>(control),
                                             keyPress(code, shift, ctrl, alt, repeat)));
}

EMSCRIPTEN_KEEPALIVE int web_key_up(int control, int code) {
    return passedOn(theDrill()->form.keyUp(static_cast<form::ControlId>(control),
                                           static_cast<std::int16_t>(code)));
}

// A key in the box open over the window.
EMSCRIPTEN_KEEPALIVE int web_box_key_down(int code, int shift, int ctrl, int alt, int repeat) {
    return passedOn(theDrill()->form.boxKeyDown(keyPress(code, shift, ctrl, alt, repeat)));
}

EMSCRIPTEN_KEEPALIVE int web_box_key_up(int code) {
    return passedOn(theDrill()->form.boxKeyUp(static_cast<std::int16_t>(code)));
}

EMSCRIPTEN_KEEPALIVE void web_timer(int timer) {
    theDrill()->form.timerFired(static_cast<form::TimerId>(timer));
}

EMSCRIPTEN_KEEPALIVE int web_ended() { return theDrill()->form.ended() ? 1 : 0; }

}  // extern "C"
