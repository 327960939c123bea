// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/warnings.h"

namespace window {
Q_LOGGING_CATEGORY(lcDrill, "cangjie-drill", QtWarningMsg)
}
