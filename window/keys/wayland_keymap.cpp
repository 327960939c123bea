// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keys/wayland_keymap.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>
#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "window/keys/xkb_keymaps.h"

namespace window {

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

struct WaylandKeymap::Connection {
    template <typename T, void (*Destroy)(T*)>
    struct Deleter {
        void operator()(T* p) const { Destroy(p); }
    };
    template <typename T, void (*Destroy)(T*)>
    using Handle = std::unique_ptr<T, Deleter<T, Destroy>>;

    static void dropKeyboard(wl_keyboard* keyboard) {
        if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
            wl_keyboard_release(keyboard);
        } else {
            wl_keyboard_destroy(keyboard);
        }
    }

    // Waits for the compositor to answer everything asked so far; false once the
    // connection is broken.
    bool roundTrip() { return wl_display_roundtrip(display.get()) >= 0; }
    // A keyboard of the seat, made anew: the compositor sends a new keyboard the keymap in
    // use. (A keyboard whose client has no window is not told of later keymaps.)
    void askKeyboard();
    void takeKeymap(std::uint32_t format, int fd, std::uint32_t size);

    // Destroyed in the reverse order, the display last.
    Handle<wl_display, wl_display_disconnect> display;
    Handle<wl_registry, wl_registry_destroy> registry;
    Handle<wl_seat, wl_seat_destroy> seat;
    Handle<wl_keyboard, dropKeyboard> keyboard;
    bool hasKeyboard = false;  // the seat has one
    std::optional<KeymapLetters> keymap;
};

namespace {

using Connection = WaylandKeymap::Connection;

// The keymap a compositor hands over: a text of `size` bytes, its NUL counted, at the start
// of the file `fd`. Only what is really there is read: a size beyond the file's end would
// fault on the mapped pages past it (SIGBUS), and a descriptor that is no file (a pipe)
// has nothing to map.
std::optional<KeymapLetters> keymapInFile(std::uint32_t format, int fd, std::uint32_t size) {
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 || size == 0) return std::nullopt;
    struct stat file {};
    if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) ||
        static_cast<std::uintmax_t>(file.st_size) < size) {
        return std::nullopt;
    }
    void* const mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return std::nullopt;
    const auto* const text = static_cast<const char*>(mapped);
    // A text with no NUL within the size is read up to the size.
    const XkbContext context = newXkbContext();
    const XkbKeymap compiled(
        context ? xkb_keymap_new_from_buffer(context.get(), text, strnlen(text, size),
                                             XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr);
    munmap(mapped, size);
    if (!compiled) return std::nullopt;
    return keymapLettersOf(compiled.get());
}

void onKeymap(void* data, wl_keyboard* /*keyboard*/, std::uint32_t format, std::int32_t fd,
              std::uint32_t size) {
    static_cast<Connection*>(data)->takeKeymap(format, fd, size);
}
void onEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void onLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void onKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void onRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
constexpr wl_keyboard_listener kKeyboardListener{onKeymap, onEnter,     onLeave,
                                                 onKey,    onModifiers, onRepeatInfo};

void onCapabilities(void* data, wl_seat* /*seat*/, std::uint32_t capabilities) {
    static_cast<Connection*>(data)->hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
}
void onSeatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener kSeatListener{onCapabilities, onSeatName};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* const connection = static_cast<Connection*>(data);
    // The first seat: the one desktop sessions have.
    if (connection->seat || std::strcmp(interface, wl_seat_interface.name) != 0) return;
    const std::uint32_t bound = std::min<std::uint32_t>(version, 4);
    connection->seat.reset(
        static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, bound)));
    wl_seat_add_listener(connection->seat.get(), &kSeatListener, connection);
}
void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}
constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

}  // namespace

void Connection::askKeyboard() {
    keyboard.reset();
    keymap.reset();
    if (!hasKeyboard) return;
    keyboard.reset(wl_seat_get_keyboard(seat.get()));
    wl_keyboard_add_listener(keyboard.get(), &kKeyboardListener, this);
}

void Connection::takeKeymap(std::uint32_t format, int fd, std::uint32_t size) {
    keymap = keymapInFile(format, fd, size);
    close(fd);
}

WaylandKeymap::WaylandKeymap() = default;

WaylandKeymap::~WaylandKeymap() = default;

std::optional<KeymapLetters> WaylandKeymap::read() {
    if (!tried_) {
        tried_ = true;
        auto connection = std::make_unique<Connection>();
        // The compositor Qt talks to: Qt connects by WAYLAND_DISPLAY too.
        connection->display.reset(wl_display_connect(nullptr));
        if (!connection->display) return std::nullopt;
        connection->registry.reset(wl_display_get_registry(connection->display.get()));
        wl_registry_add_listener(connection->registry.get(), &kRegistryListener, connection.get());
        // The seat, then its capabilities.
        if (!connection->roundTrip() || !connection->roundTrip()) return std::nullopt;
        connection_ = std::move(connection);
    }
    if (!connection_) return std::nullopt;
    connection_->askKeyboard();
    if (!connection_->roundTrip()) {
        connection_.reset();
        return std::nullopt;
    }
    return connection_->keymap;
}

}  // namespace window
