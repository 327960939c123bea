// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill in a page: the form and the controller, and the events the page's script names
// for them. The page calls web_start once the runtime is up and the faces are loaded.
#include <emscripten.h>

#include <memory>
#include <string>

#include "drill/build_stamp.h"
#include "drill/drill_clock.h"
#include "drill/drill_controller.h"
#include "drill/random_source.h"
#include "faces/built_in_faces.h"
#include "form/drill_form.h"
#include "form/picture_files.h"
#include "web/page_platform.h"

namespace {

// The program's folder in its virtual file system: the loader unpacks the pictures into pic/
// there (cangjie-drill.data), where the form looks for them as beside any program.
constexpr char kProgramFolder[] = "/";

struct Drill {
    const drill::SystemClock clock{};
    drill::TimeSeededRandom random;
    web::PagePlatform platform;
    form::DrillForm form{platform, form::PictureFiles(form::pictureFoldersBeside(kProgramFolder))};
    drill::DrillController controller{form, clock, random, drill::buildStamp()};
};

std::unique_ptr<Drill>& theDrill() {
    static std::unique_ptr<Drill> drill;
    return drill;
}

}  // namespace

extern "C" {

// The built-in faces the page loads before the window is built, in the order of the form's
// faces (Ming, Kai, Banner): one "family<TAB>file" a line.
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
    drill->form.connect(drill->controller);
    drill->form.load();
}

EMSCRIPTEN_KEEPALIVE void web_clicked(int control) {
    theDrill()->form.clicked(static_cast<form::ControlId>(control));
}

// 1 when the page should do with the key what it would (Tab moves the focus), 0 when the
// form took it.
EMSCRIPTEN_KEEPALIVE int web_key_down(int code, int shift, int repeat) {
    const form::KeyPress key{static_cast<std::int16_t>(code), static_cast<std::int16_t>(shift),
                             repeat != 0};
    return theDrill()->form.keyDown(key) == form::KeyOutcome::PassedOn ? 1 : 0;
}

// 1 while a key going to any control of the window is to be dropped unseen.
EMSCRIPTEN_KEEPALIVE int web_holds_keys() { return theDrill()->form.holdsKeys() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void web_timer(int timer) {
    theDrill()->form.timerFired(static_cast<form::TimerId>(timer));
}

EMSCRIPTEN_KEEPALIVE int web_ended() { return theDrill()->form.ended() ? 1 : 0; }

}  // extern "C"
