// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The X server's keymap for the key box: read on request, and a watch that says when it
// changed (setxkbmap, a layout added in the desktop's settings).
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>
#include <optional>

#include "window/letter_keys.h"

namespace window {

// The keymap of the X server's core keyboard; nothing when the program does not run on X.
std::optional<KeymapLetters> readX11Keymap();

class X11KeymapWatch final : public QAbstractNativeEventFilter {
public:
    // Calls `changed` whenever the X server announces a new keymap. Does nothing off X.
    explicit X11KeymapWatch(std::function<void()> changed);
    ~X11KeymapWatch() override;
    X11KeymapWatch(const X11KeymapWatch&) = delete;
    X11KeymapWatch& operator=(const X11KeymapWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> changed_;
    int xkbFirstEvent_ = -1;  // the XKB extension's event number, -1 off X
};

}  // namespace window
