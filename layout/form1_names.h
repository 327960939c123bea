// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The object names of Form1 and its controls and timers. The window gives them, and the
// tests, the probe and the benchmarks find the controls by them; the probe reports them, so
// the end-to-end scripts read them in its lines.
#pragma once

namespace layout::names {

inline constexpr char kForm1[] = "Form1";

inline constexpr char kText1[] = "Text1";        // the hidden key box
inline constexpr char kImage1[] = "Image1";      // the correct mark
inline constexpr char kImage2[] = "Image2";      // the incorrect mark
inline constexpr char kImage3[] = "Image3";      // the prompt
inline constexpr char kCombo1[] = "Combo1";      // the duration list
inline constexpr char kCommand1[] = "Command1";  // Start
inline constexpr char kCommand2[] = "Command2";  // Exit
inline constexpr char kFrame2[] = "Frame2";      // the results
// Over Image3: says which prompt picture is missing, and where it was looked for.
inline constexpr char kPromptNotice[] = "PromptNotice";

// The banner and the hints, on the window.
inline constexpr char kLabel8_0[] = "Label8(0)";  // the name under the title
inline constexpr char kLabel8_1[] = "Label8(1)";  // the credit line
inline constexpr char kLabel8_2[] = "Label8(2)";  // the title
inline constexpr char kLabel9_0[] = "Label9(0)";  // the duration hint
inline constexpr char kLabel9_1[] = "Label9(1)";  // the Esc hint

// The live counters on the window, then the results in Frame2.
inline constexpr char kLabel1[] = "Label1";
inline constexpr char kLabel2[] = "Label2";
inline constexpr char kLabel3[] = "Label3";
inline constexpr char kLabel4[] = "Label4";
inline constexpr char kLabel5[] = "Label5";
inline constexpr char kLabel6[] = "Label6";
inline constexpr char kLabel7[] = "Label7";
inline constexpr const char* kLabels[] = {kLabel1, kLabel2, kLabel3, kLabel4,
                                          kLabel5, kLabel6, kLabel7};

inline constexpr char kTimer1[] = "Timer1";  // the drill clock
inline constexpr char kTimer2[] = "Timer2";  // hides the marks

}  // namespace layout::names
