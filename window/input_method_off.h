// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Input methods switched off for one text field of Qt's own: its keys then arrive as the
// keyboard types them, never composed.
#pragma once

class QWidget;

namespace window {

// Off for `field` for as long as it lives, however the input method asks.
void switchInputMethodOff(QWidget& field);

}  // namespace window
