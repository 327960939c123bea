// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Wayland compositor's keymap for the key box. Qt 6.4 keeps the keymap it receives to
// itself, so the program holds a second, quiet connection of its own to the compositor and
// asks there for a keyboard of the seat, which comes with the keymap in use.
#pragma once

#include <memory>
#include <optional>

#include "window/keys/keymap_letters.h"

namespace window {

// True when the program runs as a native Wayland client.
bool onWayland();

class WaylandKeymap final {
public:
    WaylandKeymap();
    ~WaylandKeymap();
    WaylandKeymap(const WaylandKeymap&) = delete;
    WaylandKeymap& operator=(const WaylandKeymap&) = delete;

    // The keymap now in use, or nothing when the compositor cannot be reached or offers no
    // keyboard: one round trip to the compositor. Connects on the first call, so that a
    // learner on a Latin layout never needs the connection.
    std::optional<KeymapLetters> read();

    struct Connection;

private:
    std::unique_ptr<Connection> connection_;
    bool tried_ = false;
};

}  // namespace window
