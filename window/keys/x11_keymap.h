// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The X server's keymap: read on request, and the XKB events that say it changed
// (setxkbmap, a layout added in the desktop's settings).
#pragma once

#include <QByteArray>
#include <optional>

#include "window/keys/keymap_letters.h"

namespace window {

// The keymap of the X server's core keyboard; nothing when the program does not run on X.
std::optional<KeymapLetters> readX11Keymap();

// The XKB extension's first event number, or -1 when the program does not run on X or the
// server has no XKB.
int x11XkbFirstEvent();

// Whether a native event (as a native event filter sees it) announces a new keymap.
bool isX11KeymapNotice(const QByteArray& eventType, const void* message, int xkbFirstEvent);

}  // namespace window
