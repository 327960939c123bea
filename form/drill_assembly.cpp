// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/drill_assembly.h"

#include "drill/build_stamp.h"

namespace form {

DrillAssembly::DrillAssembly(DrillForm& form)
    : controller_(form, clock_, random_, drill::buildStamp()) {
    form.connect(controller_);
}

}  // namespace form
