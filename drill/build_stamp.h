// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// When the program was last changed: the date and time of the commit it was built from
// (yyyy/MM/dd HH:mm:ss), or of the build when there is no git checkout.
#pragma once

#include <string>

namespace drill {

std::string buildStamp();

}  // namespace drill
