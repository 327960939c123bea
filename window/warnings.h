// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The logging category of the program's warnings: "cangjie-drill". Qt's message handler
// writes them to standard error; QT_LOGGING_RULES can silence them.
#pragma once

#include <QLoggingCategory>

namespace window {
Q_DECLARE_LOGGING_CATEGORY(lcDrill)
}
