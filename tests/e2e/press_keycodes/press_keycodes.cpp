// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// press-keycodes KEYCODE...: presses and releases physical keys, given by their X key
// codes, through XTest on $DISPLAY. xdotool looks a key up by the symbol it should type,
// and so follows the active layout (or maps the symbol to a spare key); a layout test needs
// the key itself, whatever the layout makes of it.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: press-keycodes KEYCODE...\n", stderr);
        return 2;
    }
    const std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fputs("press-keycodes: cannot open the display\n", stderr);
        return 1;
    }
    int unused = 0;
    if (XTestQueryExtension(display.get(), &unused, &unused, &unused, &unused) == False) {
        std::fputs("press-keycodes: the X server has no XTest\n", stderr);
        return 1;
    }
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display.get(), &minCode, &maxCode);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        unsigned code = 0;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), code);
        if (error != std::errc{} || end != arg.data() + arg.size() ||
            code < static_cast<unsigned>(minCode) || code > static_cast<unsigned>(maxCode)) {
            std::fprintf(stderr, "press-keycodes: '%s' is not a key code (%d-%d)\n", argv[i],
                         minCode, maxCode);
            return 2;
        }
        XTestFakeKeyEvent(display.get(), code, True, CurrentTime);
        XTestFakeKeyEvent(display.get(), code, False, CurrentTime);
        // One key at a time reaches the server, in order.
        XSync(display.get(), False);
    }
    return 0;
}
