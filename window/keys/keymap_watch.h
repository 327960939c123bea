// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard's keymap where the window system offers it: read from the X server or the
// Wayland compositor, with a signal whenever it may have changed.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <memory>
#include <optional>

#include "window/keys/keymap_letters.h"

namespace window {

class WaylandKeymap;

class KeymapWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit KeymapWatch(QObject* parent = nullptr);
    ~KeymapWatch() override;
    KeymapWatch(const KeymapWatch&) = delete;
    KeymapWatch& operator=(const KeymapWatch&) = delete;

    // The keymap now in use; nothing off X and Wayland, or where it cannot be read.
    std::optional<KeymapLetters> read();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // The X server announced a new keymap (setxkbmap, a layout added in the desktop's
    // settings), or on Wayland the program became active again: layouts are changed in the
    // desktop's settings, in another window, and the compositor says nothing to a window
    // that does not have the keyboard.
    void changed();

private:
    int xkbFirstEvent_ = -1;                  // the XKB extension's event number, -1 off X
    std::unique_ptr<WaylandKeymap> wayland_;  // on Wayland only
};

}  // namespace window
