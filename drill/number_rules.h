// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How the drill turns numbers into text and typed text into numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drill {

// A counter with a place kept for its sign: " 12", " 0", "-3".
std::string CountText(std::int64_t n);

// x to 15 significant digits in plain decimal: no exponent, no trailing zeros, no decimal
// point for whole numbers, a leading zero below 1 ("59.9", "60", "0.5").
std::string RealText(double x);

// x rounded to three decimals the way the speed is shown: first written with 15
// significant digits, then that decimal rounded, halves away from zero (0.0075 -> 0.008).
double RoundedSpeed(double x);

// The most a text box that takes a typed number holds, in UTF-16 code units as the toolkits
// count them (QLineEdit's default, and a Windows edit control's): a longer paste is cut there
// without a word.
inline constexpr std::size_t kTypedTextMaxLength = 32767;

// The number at the start of a typed text (UTF-8): blanks anywhere are skipped, "." is the
// decimal point, a sign and an exponent are read. What a Chinese input method types for
// these reads the same: full-width digits, signs and "e", the full-width and the
// ideographic full stop as the decimal point, the ideographic space as a blank. Chinese
// numerals are not numbers. 0 when the text starts with no number. Overflowing exponents
// give an infinity. NaN, a number that cannot be read as it is shown, for a text of
// kTypedTextMaxLength or more (its box may have cut it) and for a number in a text with
// anything right to left in it (its digits may show in another order).
double LeadingNumber(std::string_view text);

// Seconds to 16-bit ticks of 100 ms, rounded to nearest with ties to even. Nothing when
// the result does not fit in 16 bits or the input is not finite.
std::optional<std::int16_t> SecondsToTicks(double seconds);

// The characters other than ASCII that a typed duration may hold and be read as a number:
// the full-width digits, signs and stops an input method types, in UTF-8. The box that asks
// for a duration must be able to show them.
std::string WideNumberCharacters();

}  // namespace drill
