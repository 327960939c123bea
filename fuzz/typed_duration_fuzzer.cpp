// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Any text typed into the duration box: the drill either starts with a length that fits,
// or stays idle with the out-of-range message. Never anything else. And the text a Chinese
// input method types for the same keys (full-width digits, signs and "e", full-width or
// ideographic full stops, ideographic spaces) reads as the same number, and so does the text
// as pasted from elsewhere: its blanks other Unicode spaces, invisible format characters
// between any two characters.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "drill/drill_controller.h"
#include "drill/number_rules.h"
#include "drill/random_source.h"
#include "drill/texts.h"
#include "tests/support/fakes/recording_window.h"
#include "tests/support/fakes/scripted_sources.h"

namespace {

// The text with each character that has a wide form typed as that form; the two full
// stops take turns.
std::string widened(std::string_view text) {
    std::string out;
    bool ideographicStop = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+FF10 to U+FF19
            out += "\xef\xbc";
            out += static_cast<char>(0x90 + (c - '0'));
        } else if (c == '.') {
            out += ideographicStop ? "\u3002" : "\uff0e";
            ideographicStop = !ideographicStop;
        } else if (c == '+') {
            out += "\uff0b";
        } else if (c == '-') {
            out += "\uff0d";
        } else if (c == ' ') {
            out += "\u3000";
        } else if (c == 'e') {
            out += "\uff45";
        } else if (c == 'E') {
            out += "\uff25";
        } else {
            out += c;
        }
    }
    return out;
}

// The text with each ASCII space as another Unicode space and an invisible format character
// before every character and at the end; never inside a UTF-8 sequence, so what the text
// shows is unchanged.
std::string pasted(std::string_view text) {
    constexpr std::string_view kSpaces[] = {"\u00a0", "\u2003", "\u202f", "\u205f"};
    // Not the right-to-left marks: they turn the line, and a number in it is refused.
    constexpr std::string_view kInvisible[] = {"\u200e", "\u200b", "\ufeff", "\u2060"};
    std::string out;
    std::size_t k = 0;
    for (const char c : text) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (!continuation) out += kInvisible[k++ % std::size(kInvisible)];
        if (c == ' ') {
            out += kSpaces[k % std::size(kSpaces)];
        } else {
            out += c;
        }
    }
    out += kInvisible[k % std::size(kInvisible)];
    return out;
}

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    drill::testing::RecordingWindow window;
    window.listIndex = 6;  // "自訂…"
    window.inputAnswers.emplace_back(reinterpret_cast<const char*>(data), size);
    const std::string answer = window.inputAnswers.front();
    drill::testing::ScriptedClock clock;
    clock.now = 43200.5;
    drill::TimeSeededRandom random;
    drill::DrillController controller(window, clock, random, "stamp");
    controller.StartClick();

    const auto prompts = window.prompts.size();
    const auto boxes = window.messageBoxes.size();
    if (window.ended) __builtin_trap();
    const double seconds = drill::LeadingNumber(answer);
    if (!sameNumber(drill::LeadingNumber(widened(answer)), seconds)) __builtin_trap();
    if (!sameNumber(drill::LeadingNumber(pasted(answer)), seconds)) __builtin_trap();
    const auto ticks = drill::SecondsToTicks(seconds);
    if (window.clockTimerEnabled) {
        // Started: one prompt, a length of 1 to 32,767 ticks, as the text says.
        const auto& s = controller.session();
        if (boxes != 0 || prompts != 1 || window.startEnabled) __builtin_trap();
        if (s.drillTicks < 1 || s.remainingTicks != s.drillTicks) __builtin_trap();
        if (!ticks || (*ticks > 0 && *ticks != s.drillTicks) ||
            (*ticks <= 0 && s.drillTicks != 600))
            __builtin_trap();
    } else {
        // Refused: the out-of-range message, and the window left idle.
        if (ticks || boxes != 1 || prompts != 0 || !window.startEnabled) __builtin_trap();
        if (window.messageBoxes.front().text != drill::DurationOutOfRangeText()) __builtin_trap();
    }
    return 0;
}
