// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// cangjie-drill-probe: the program as shipped, with the probe beside its window.
#include "app/drill_program.h"
#include "tests/support/probe/drill_probe.h"

int main(int argc, char** argv) {
    app::DrillProgram program(argc, argv);
    const DrillProbe probe(program.window(), program.session());
    return program.run();
}
