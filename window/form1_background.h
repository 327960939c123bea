// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's background: four white figures carrying white arrow-shaped blocks on a green
// field, 1005 x 797 from the top left (the window cuts off its bottom).
#pragma once

#include <QSize>

class QPainter;

namespace window {

inline constexpr QSize kBackgroundSize{1005, 797};

// Paints the whole background at the painter's origin. Drawn by code on every paint rather
// than kept as a decoded picture: a picture of the window's size would hold 3 MB for as
// long as the window lives, and the painter's clip keeps a repaint to the region asked for.
void paintBackground(QPainter& painter);

}  // namespace window
