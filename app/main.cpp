// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// cangjie-drill: the drill in its window.
#include "app/drill_program.h"

int main(int argc, char** argv) { return app::DrillProgram(argc, argv).run(); }
