// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drill/number_rules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace drill {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kSpeedDecimals = 3;

// A decimal as significant digits and the power of ten of the first digit:
// 59.9 is {"599", 1}.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;
};

// x written with 15 significant digits. Locale-independent, unlike printf.
Decimal toDecimal(double x) {
    Decimal d;
    if (x == 0.0 || !std::isfinite(x)) return d;
    std::array<char, 64> buf{};
    const auto result = std::to_chars(buf.data(), buf.data() + buf.size(), x,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    std::string_view text(buf.data(), static_cast<std::size_t>(result.ptr - buf.data()));
    if (text.front() == '-') {
        d.negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') d.digits.push_back(c);
    }
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    d.exponent);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string plainText(const Decimal& d) {
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent + 1 >= n) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1));
        out += '.';
        out += d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
    }
    return out;
}

double toDouble(const Decimal& d) {
    if (d.digits.empty()) return 0.0;
    const std::string text = (d.negative ? "-" : "") + d.digits + "e" +
                             std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a Chinese input method types in place of the characters of a number, in UTF-8: with
// the input method on, the digit keys give full-width digits, the full stop key gives the
// full-width or the ideographic full stop, and the space bar the ideographic space.
struct WideForm {
    std::string_view utf8;
    char ascii;
};
constexpr std::array kWideForms{
    WideForm{"\uff10", '0'}, WideForm{"\uff11", '1'}, WideForm{"\uff12", '2'},
    WideForm{"\uff13", '3'}, WideForm{"\uff14", '4'}, WideForm{"\uff15", '5'},
    WideForm{"\uff16", '6'}, WideForm{"\uff17", '7'}, WideForm{"\uff18", '8'},
    WideForm{"\uff19", '9'}, WideForm{"\uff0b", '+'}, WideForm{"\uff0d", '-'},
    WideForm{"\uff0e", '.'}, WideForm{"\u3002", '.'}, WideForm{"\u3000", ' '},
    WideForm{"\uff45", 'e'}, WideForm{"\uff25", 'E'},
};

// The text with every wide form replaced by its ASCII character; everything else, Chinese
// numerals included, is left as it is and so ends the number.
std::string narrowed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Every wide form is three bytes long and starts with a lead byte of 0xE0 or more.
        if (static_cast<unsigned char>(text[i]) < 0xE0) {
            out += text[i++];
            continue;
        }
        const auto form = std::find_if(
            kWideForms.begin(), kWideForms.end(),
            [&](const WideForm& f) { return text.substr(i, f.utf8.size()) == f.utf8; });
        if (form == kWideForms.end()) {
            out += text[i++];
        } else {
            out += form->ascii;
            i += form->utf8.size();
        }
    }
    return out;
}

}  // namespace

std::string CountText(std::int64_t n) {
    std::string text = std::to_string(n);
    if (n >= 0) text.insert(0, 1, ' ');
    return text;
}

std::string RealText(double x) { return plainText(toDecimal(x)); }

double RoundedSpeed(double x) {
    Decimal d = toDecimal(x);
    const int keep = d.exponent + 1 + kSpeedDecimals;  // digits before the cut
    if (keep < 0 || d.digits.empty()) return 0.0;
    if (keep >= static_cast<int>(d.digits.size())) return toDouble(d);
    const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        // Carry from the last kept digit; a carry out of the first makes a new leading 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return toDouble(d);
}

double LeadingNumber(std::string_view typed) {
    const std::string narrowText = narrowed(typed);
    const std::string_view text = narrowText;
    // Gather the characters of the leading number with the blanks taken out, then let
    // from_chars do the correctly rounded conversion.
    std::string number;
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
        skipBlanks();
    }
    bool anyDigit = false;
    // Where the first significant digit stands, to tell overflow from underflow below.
    int integerDigits = 0;
    int fractionZeros = 0;
    for (; i < text.size(); ++i, skipBlanks()) {
        if (i >= text.size() || !isDigit(text[i])) break;
        if (integerDigits > 0 || text[i] != '0') ++integerDigits;
        number += text[i];
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += '.';
        ++i;
        bool significant = false;
        for (skipBlanks(); i < text.size() && isDigit(text[i]); ++i, skipBlanks()) {
            significant = significant || text[i] != '0';
            if (!significant) ++fractionZeros;
            number += text[i];
            anyDigit = true;
        }
    }
    if (!anyDigit) return 0.0;

    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const auto skip = [&] {
            while (j < text.size() && isBlank(text[j])) ++j;
        };
        skip();
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
            skip();
        }
        // Saturate: anything past a few hundred is already beyond a double.
        for (; j < text.size() && isDigit(text[j]); ++j, skip()) {
            if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    number += 'e';
    number += std::to_string(exponent);

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        const bool negative = number.front() == '-';
        const long long magnitude10 =
            integerDigits > 0 ? exponent + integerDigits : exponent - fractionZeros;
        const bool tooLarge = magnitude10 > 0;
        const double magnitude = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

std::optional<std::int16_t> SecondsToTicks(double seconds) {
    const double ticks = std::nearbyint(seconds * 10.0);  // the default mode: ties to even
    if (!std::isfinite(ticks) || ticks < std::numeric_limits<std::int16_t>::min() ||
        ticks > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(ticks);
}

}  // namespace drill
