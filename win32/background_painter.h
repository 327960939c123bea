// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1's background on Windows: the form's figures drawn with GDI+, smoothed, once for a
// DPI; the window copies from it wherever it repaints.
#pragma once

#include <windows.h>

#include "win32/gdi_handles.h"

namespace winface {

// The background's top left deviceSize pixels at the DPI. The plain field where GDI+ cannot
// be started.
UniqueBitmap paintedBackground(SIZE deviceSize, UINT dpi);

}  // namespace winface
