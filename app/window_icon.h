// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own icon for its windows: the project's icon, drawn at build time from its
// SVG at the sizes title bars and task switchers use, and compiled into the program.
#pragma once

#include <QIcon>

namespace app {

// One QIcon holding every size, so that the title bar, the task switcher and the window
// manager's _NET_WM_ICON each get a drawn size rather than a scaled one.
QIcon windowIcon();

}  // namespace app
