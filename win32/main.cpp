// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// cangjie-drill.exe: the drill in its Win32 window.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "form/drill_assembly.h"
#include "form/drill_form.h"
#include "form/picture_files.h"
#include "win32/main_window.h"
#include "win32/window_fonts.h"

namespace {

// The folder the program is in.
std::filesystem::path programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return std::filesystem::path(path).parent_path();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The manifest asks for per-monitor DPI awareness; this covers a system that ignores it.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const winface::EmbeddedFaces faces(instance);

    // The window in two halves: the form holds its rules, the face draws it on Win32.
    winface::MainWindow face(instance);
    form::DrillForm window(face, form::PictureFiles(form::pictureFoldersBeside(programFolder())));
    face.attach(window);
    const form::DrillAssembly drill(window);
    window.load();
    // A failed load has already told the user why; there is nothing to show.
    if (window.ended()) return EXIT_FAILURE;
    face.show(showCommand);
    return face.run();
}
