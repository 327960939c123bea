// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Identifiers of the program's resources (win32/resources.rc) and of its boxes' controls.
// Plain macros: the resource compiler reads this file too.
#pragma once

// The program's icon: the first icon group, the one Windows shows for the file.
#define CANGJIE_IDI_PROGRAM 1
#define CANGJIE_IDD_INPUT_BOX 100
#define CANGJIE_IDD_MESSAGE_BOX 101
#define CANGJIE_IDC_INPUT_PROMPT 1001
#define CANGJIE_IDC_INPUT_TEXT 1002
#define CANGJIE_IDC_MESSAGE_ICON 1003
#define CANGJIE_IDC_MESSAGE_TEXT 1004
