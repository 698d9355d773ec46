// Decoding and encoding UTF-8, and replacing what is not UTF-8.
#include "campaign/utf8.h"

#include <cstdint>
#include <optional>

namespace campaign {

// Turns bytes into code points and code points back into bytes. decode does the strict reading:
// nextCodePoint turns its refusal into U+FFFD, isUtf8 stops at the first one, and validUtf8 copies
// valid text whole or rebuilds it through nextCodePoint and appendUtf8. The index passed by
// reference is the only state between calls, and decode moves it at least one byte, which ends the
// loops.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // U+00E9 shows the split: 0xE9 >> 6 is 3, giving C3, and the low six bits, 0x29, give A9.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

namespace {

// The code point starting at `s[i]`, or nothing for a malformed sequence; `i` advances as
// nextCodePoint says.
std::optional<char32_t> decode(std::string_view s, std::size_t& i)
{
    const auto b0 = std::uint8_t(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    std::uint8_t lo = 0x80, hi = 0xBF; // allowed range of the second byte
    // C0 and C1 could only begin overlong forms of ASCII, so the range starts at C2.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0)
            lo = 0xA0; // overlong
        if (b0 == 0xED)
            hi = 0x9F; // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0)
            lo = 0x90; // overlong
        if (b0 == 0xF4)
            hi = 0x8F; // past U+10FFFF
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size())
            return std::nullopt;
        const auto b = std::uint8_t(s[i]);
        // The byte that does not fit stays unread: E2 82 41 gives one U+FFFD for E2 82, then A.
        if (b < (k == 0 ? lo : 0x80) || b > (k == 0 ? hi : 0xBF))
            return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

} // namespace

char32_t nextCodePoint(std::string_view s, std::size_t& i) { return decode(s, i).value_or(replacementCharacter); }

bool isUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();)
        if (!decode(s, i))
            return false;
    return true;
}

std::string validUtf8(std::string_view s)
{
    if (isUtf8(s))
        return std::string(s);
    std::string out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size();)
        appendUtf8(out, nextCodePoint(s, i));
    return out;
}

} // namespace campaign
