// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Identifiers of the program's resources (win32/resources.rc) and of the custom duration
// box's controls. Plain macros: the resource compiler reads this file too.
#pragma once

#define CANGJIE_IDD_INPUT_BOX 100
#define CANGJIE_IDC_INPUT_PROMPT 1001
#define CANGJIE_IDC_INPUT_TEXT 1002
