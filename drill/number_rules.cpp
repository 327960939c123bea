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

// What a Chinese input method types in place of the characters of a number: with the input
// method on, the digit keys give full-width digits, the full stop key gives the full-width or
// the ideographic full stop.
struct WideForm {
    char32_t wide;
    char ascii;
};
constexpr std::array kWideForms{
    WideForm{U'\uff10', '0'}, WideForm{U'\uff11', '1'}, WideForm{U'\uff12', '2'},
    WideForm{U'\uff13', '3'}, WideForm{U'\uff14', '4'}, WideForm{U'\uff15', '5'},
    WideForm{U'\uff16', '6'}, WideForm{U'\uff17', '7'}, WideForm{U'\uff18', '8'},
    WideForm{U'\uff19', '9'}, WideForm{U'\uff0b', '+'}, WideForm{U'\uff0d', '-'},
    WideForm{U'\uff0e', '.'}, WideForm{U'\u3002', '.'}, WideForm{U'\uff45', 'e'},
    WideForm{U'\uff25', 'E'},
};

// Every space separator shows as a gap, so each is a blank like the ASCII space; the space bar
// of an input method types the ideographic one.
bool isUnicodeSpace(char32_t c) {
    return c == U'\u00a0' || c == U'\u1680' || (c >= U'\u2000' && c <= U'\u200a') ||
           c == U'\u202f' || c == U'\u205f' || c == U'\u3000';
}

// Format characters show nothing where they stand, so a pasted text that carries them reads
// as the learner sees it: the soft hyphen, directional marks, embeddings and isolates,
// zero-width spaces and joiners, the word joiner and invisible operators, the byte-order mark
// and the tag characters. The Arabic number signs are format characters too but are seen.
bool isInvisibleFormat(char32_t c) {
    return c == U'\u00ad' || c == U'\u061c' || c == U'\u180e' ||
           (c >= U'\u200b' && c <= U'\u200f') || (c >= U'\u202a' && c <= U'\u202e') ||
           (c >= U'\u2060' && c <= U'\u2064') || (c >= U'\u2066' && c <= U'\u206f') ||
           c == U'\ufeff' || c == U'\U000e0001' || (c >= U'\U000e0020' && c <= U'\U000e007f');
}

// Characters that set what follows them, or themselves, right to left: the right-to-left and
// Arabic letter marks, the right-to-left embedding, override and isolate, and the letters
// (and Arabic digits) of the right-to-left scripts. Where one stands, the digits may show in
// another order than they are stored in: a right-to-left override reverses "09" to show
// "90", and in a right-to-left line "9 0" shows as "0 9".
bool turnsRightToLeft(char32_t c) {
    return c == U'\u200f' || c == U'\u061c' || c == U'\u202b' || c == U'\u202e' || c == U'\u2067' ||
           (c >= U'\u0590' && c <= U'\u08ff') || (c >= U'\ufb1d' && c <= U'\ufdff') ||
           (c >= U'\ufe70' && c <= U'\ufefe') || (c >= U'\U00010800' && c <= U'\U00010fff') ||
           (c >= U'\U0001e800' && c <= U'\U0001efff');
}

struct CodePoint {
    char32_t value;
    std::size_t length;  // 0 when the bytes are no well-formed UTF-8 sequence
};

// The multi-byte UTF-8 sequence at the start of text.
CodePoint decodeMultiByte(std::string_view text) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) return {0, 0};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {0, 0};
        value = (value << 6) | (byte(k) & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {0, 0};
    return {value, length};
}

struct Seen {
    std::string text;
    bool rightToLeft = false;  // some of it may show in another order than it is stored in
};

// The text as the reader sees it: every wide form as its ASCII character, every Unicode space
// as a blank, invisible format characters gone. Everything else, Chinese numerals, control
// characters and bytes that are no UTF-8 included, is left as it is and so ends the number.
Seen asSeen(std::string_view text) {
    Seen seen;
    std::string& out = seen.text;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        const CodePoint c = decodeMultiByte(text.substr(i));
        if (c.length == 0) {
            out += text[i++];
            continue;
        }
        seen.rightToLeft = seen.rightToLeft || turnsRightToLeft(c.value);
        const auto form = std::find_if(kWideForms.begin(), kWideForms.end(),
                                       [&](const WideForm& f) { return f.wide == c.value; });
        if (form != kWideForms.end()) {
            out += form->ascii;
        } else if (isUnicodeSpace(c.value)) {
            out += ' ';
        } else if (!isInvisibleFormat(c.value)) {
            out += text.substr(i, c.length);
        }
        i += c.length;
    }
    return seen;
}

// Length in UTF-16 code units, as the toolkits' text boxes count it.
std::size_t utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++length;  // a character starts here (or a stray byte)
        if (byte >= 0xF0) ++length;           // beyond the 16-bit plane: a surrogate pair
    }
    return length;
}

// A position in the seen text that steps over the blanks after each character it takes.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) { skipBlanks(); }

    bool at(char c) const { return i_ < text_.size() && text_[i_] == c; }
    bool atDigit() const { return i_ < text_.size() && isDigit(text_[i_]); }
    char take() {
        const char c = text_[i_++];
        skipBlanks();
        return c;
    }

private:
    void skipBlanks() {
        while (i_ < text_.size() && isBlank(text_[i_])) ++i_;
    }

    std::string_view text_;
    std::size_t i_ = 0;
};

// The sign, digits and decimal point of a number, ready for from_chars, and where its first
// significant digit stands, to tell overflow from underflow.
struct Mantissa {
    std::string text;
    bool anyDigit = false;
    int integerDigits = 0;  // from the first significant one
    int fractionZeros = 0;  // before the first significant one
};

Mantissa readMantissa(Cursor& at) {
    Mantissa m;
    if (at.at('+') || at.at('-')) {
        if (at.take() == '-') m.text += '-';
    }
    while (at.atDigit()) {
        const char c = at.take();
        if (m.integerDigits > 0 || c != '0') ++m.integerDigits;
        m.text += c;
        m.anyDigit = true;
    }
    if (!at.at('.')) return m;
    m.text += at.take();
    bool significant = false;
    while (at.atDigit()) {
        const char c = at.take();
        significant = significant || c != '0';
        if (!significant) ++m.fractionZeros;
        m.text += c;
        m.anyDigit = true;
    }
    return m;
}

// The power of ten after "e", 0 when there is none; saturated, since anything past a few
// hundred is already beyond a double.
long long readExponent(Cursor& at) {
    if (!at.at('e') && !at.at('E')) return 0;
    at.take();
    bool negative = false;
    if (at.at('+') || at.at('-')) negative = at.take() == '-';
    long long exponent = 0;
    while (at.atDigit()) {
        const int digit = at.take() - '0';
        if (exponent < 100000) exponent = exponent * 10 + digit;
    }
    return negative ? -exponent : exponent;
}

// The correctly rounded double from_chars gives, or the infinity or zero it was out of range
// for.
double toNumber(const Mantissa& m, long long exponent) {
    const std::string number = m.text + 'e' + std::to_string(exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc::result_out_of_range) return value;
    const long long magnitude10 =
        m.integerDigits > 0 ? exponent + m.integerDigits : exponent - m.fractionZeros;
    const double magnitude = magnitude10 > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return number.front() == '-' ? -magnitude : magnitude;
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
    constexpr double kUnreadable = std::numeric_limits<double>::quiet_NaN();
    if (utf16Length(typed) >= kTypedTextMaxLength) return kUnreadable;
    const Seen seen = asSeen(typed);
    Cursor at(seen.text);
    const Mantissa mantissa = readMantissa(at);
    if (!mantissa.anyDigit) return 0.0;
    if (seen.rightToLeft) return kUnreadable;
    return toNumber(mantissa, readExponent(at));
}

std::optional<std::int16_t> SecondsToTicks(double seconds) {
    const double ticks = std::nearbyint(seconds * 10.0);  // the default mode: ties to even
    if (!std::isfinite(ticks) || ticks < std::numeric_limits<std::int16_t>::min() ||
        ticks > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(ticks);
}

std::string WideNumberCharacters() {
    std::string out;
    for (const WideForm& form : kWideForms) {
        // Every wide form lies in the Basic Multilingual Plane above U+07FF: three bytes.
        const char32_t c = form.wide;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace drill
