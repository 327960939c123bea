// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's drill, assembled once for every face: the real clocks and random source and
// the controller, connected to the face's form. A face makes its window and its form, then
// this, then loads the form and runs its event loop.
#pragma once

#include "drill/drill_clock.h"
#include "drill/drill_controller.h"
#include "drill/drill_session.h"
#include "drill/random_source.h"
#include "form/drill_form.h"

namespace form {

class DrillAssembly {
public:
    // Connects the form to the controller; the form outlives this.
    explicit DrillAssembly(DrillForm& form);
    DrillAssembly(const DrillAssembly&) = delete;
    DrillAssembly& operator=(const DrillAssembly&) = delete;

    const drill::DrillSession& session() const { return controller_.session(); }

private:
    const drill::SystemClock clock_;
    drill::TimeSeededRandom random_;
    drill::DrillController controller_;
};

}  // namespace form
