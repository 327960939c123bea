// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// wayland-keys LAYOUTS KEYCODE...: presses and releases physical keys, given by their
// keymap numbers (the Linux input code plus 8, as X numbers them), on the Wayland
// compositor of $WAYLAND_DISPLAY, through a virtual keyboard whose keymap is compiled from
// the layout names (as a desktop's settings give them: "ru,us"), first group active.
// wtype brings a virtual keyboard too, but with a keymap of its own making that holds
// only the symbols it types; a layout test needs the keys themselves under a real layout,
// which the compositor does not put on virtual keyboards.
//
// The virtual keyboard protocol (zwp_virtual_keyboard_manager_v1, version 1) is four
// requests; its interface tables are written out here as wayland-scanner would make them.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

extern const wl_interface kVirtualKeyboardInterface;

// wl_message takes its types unqualified, as the scanner writes them.
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr};
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kVirtualKeyboardInterface};

const wl_message kManagerRequests[] = {{"create_virtual_keyboard", "on", kCreateTypes}};
const wl_interface kManagerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, kManagerRequests, 0, nullptr};

const wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", kNoTypes},
    {"key", "uuu", kNoTypes},
    {"modifiers", "uuuu", kNoTypes},
    {"destroy", "", kNoTypes},
};
const wl_interface kVirtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                                kKeyboardRequests,         0, nullptr};

enum Request : std::uint32_t { kKeymap = 0, kKey = 1, kModifiers = 2, kDestroy = 3 };
constexpr std::uint32_t kEvdevOffset = 8;
constexpr std::uint32_t kPressed = 1;
constexpr std::uint32_t kReleased = 0;
// The compositor takes a new keyboard's keymap a little after it is sent: a key sent at
// once could be read with the keymap of the keyboard before.
constexpr auto kSettle = std::chrono::milliseconds(300);
constexpr auto kBetweenKeys = std::chrono::milliseconds(20);

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* manager = nullptr;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t /*version*/) {
    auto* const globals = static_cast<Globals*>(data);
    if (globals->seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, kManagerInterface.name) == 0) {
        globals->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
    }
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

struct DisplayCloser {
    void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

std::uint32_t milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The keymap text of the layouts, in a file to hand over; -1 when it cannot be made.
int keymapFile(const char* layouts, std::uint32_t& size) {
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    if (!context) return -1;
    const xkb_rule_names names{"evdev", "pc105", layouts, "", ""};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    if (!keymap) return -1;
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap.get(), XKB_KEYMAP_FORMAT_TEXT_V1), std::free);
    if (!text) return -1;
    size = static_cast<std::uint32_t>(std::strlen(text.get()) + 1);  // with its NUL
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0) return -1;
    if (write(fd, text.get(), size) != static_cast<ssize_t>(size)) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: wayland-keys LAYOUTS KEYCODE...\n", stderr);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        unsigned code = 0;
        const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), code);
        if (error != std::errc{} || end != arg.data() + arg.size() || code < kEvdevOffset ||
            code > 255) {
            std::fprintf(stderr, "wayland-keys: '%s' is not a key code (8-255)\n", argv[i]);
            return 2;
        }
    }
    const std::unique_ptr<wl_display, DisplayCloser> display(wl_display_connect(nullptr));
    if (!display) {
        std::fputs("wayland-keys: cannot connect to the Wayland compositor\n", stderr);
        return 1;
    }
    Globals globals;
    wl_registry* const registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display.get());
    if (globals.seat == nullptr || globals.manager == nullptr) {
        std::fputs("wayland-keys: the compositor offers no seat or no virtual keyboards\n", stderr);
        return 1;
    }
    std::uint32_t size = 0;
    const int fd = keymapFile(argv[1], size);
    if (fd < 0) {
        std::fprintf(stderr, "wayland-keys: no keymap for the layouts '%s'\n", argv[1]);
        return 1;
    }
    wl_proxy* const keyboard = wl_proxy_marshal_flags(
        globals.manager, 0, &kVirtualKeyboardInterface, 1, 0, globals.seat, nullptr);
    wl_proxy_marshal_flags(keyboard, kKeymap, nullptr, 1, 0, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                           size);
    close(fd);
    wl_proxy_marshal_flags(keyboard, kModifiers, nullptr, 1, 0, 0u, 0u, 0u, 0u);
    wl_display_roundtrip(display.get());
    std::this_thread::sleep_for(kSettle);
    for (int i = 2; i < argc; ++i) {
        const auto evdev = static_cast<std::uint32_t>(std::atoi(argv[i])) - kEvdevOffset;
        wl_proxy_marshal_flags(keyboard, kKey, nullptr, 1, 0, milliseconds(), evdev, kPressed);
        wl_proxy_marshal_flags(keyboard, kKey, nullptr, 1, 0, milliseconds(), evdev, kReleased);
        wl_display_roundtrip(display.get());
        std::this_thread::sleep_for(kBetweenKeys);
    }
    // The last key reaches the program before its keyboard goes away.
    std::this_thread::sleep_for(kSettle);
    wl_proxy_marshal_flags(keyboard, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
    wl_proxy_destroy(globals.manager);
    wl_seat_destroy(globals.seat);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display.get());
    return wl_display_get_error(display.get()) == 0 ? 0 : 1;
}
