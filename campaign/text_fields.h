// Small pieces shared by the readers and writers of the game's text files: trimming, numbers as
// the game writes them, splitting, tab-joined lists and CR LF lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

// A one-line field's text as one line of a game file: each line break or tab becomes a space
// (the readers turn tabs into spaces anyway), so that a pasted text cannot split the line.
inline std::string oneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return line;
}

inline std::string_view trimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Optional spaces, an optional sign, then digits up to the first other character; no digits give
// 0. Digits past the 32-bit range stay at its limit rather than overflow.
inline std::int32_t parseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(limit, value * 10 + (text[i] - '0'));
    if (negative)
        value = -value;
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// The number parseNumber reads at the start of `text`, as written there: the optional sign and
// the digits, without the spaces before them. Empty when there are no digits.
inline std::string_view spelledNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    std::size_t end = start;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end == digits ? std::string_view() : text.substr(start, end - start);
}

// Whether the number parseNumber reads at the start of `text` lies within [low, high], before
// any limit of its own; no digits read as 0. Bounds are at most 2^62 in size, far past any field.
inline bool numberFits(std::string_view text, std::int64_t low, std::int64_t high)
{
    const std::string_view spelled = spelledNumber(text);
    if (spelled.empty())
        return low <= 0 && 0 <= high;
    std::size_t i = 0;
    const bool negative = spelled[0] == '-';
    if (spelled[0] == '+' || spelled[0] == '-')
        ++i;
    constexpr std::int64_t cap = std::int64_t(1) << 62;
    std::int64_t value = 0;
    for (; i < spelled.size(); ++i)
        value = value > cap / 10 ? cap : std::min(cap, value * 10 + (spelled[i] - '0'));
    if (negative)
        value = -value;
    return low <= value && value <= high;
}

// The same reading, but the digits are gathered modulo 2^64 and the result cut to the field's
// width, the way a field of that type holds it: an absurdly long number still gives a value of
// the field's type and never an overflow.
template <typename Number>
Number wrappedNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + std::uint64_t(text[i] - '0');
    if (negative)
        value = 0 - value;
    return Number(value);
}

// Splits at every separator, so two in a row give an empty field, as the game counts them.
inline std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// Adds one entry to a tab-joined list field.
inline void appendTabJoined(std::string& list, std::string_view entry)
{
    if (!list.empty())
        list += '\t';
    list += entry;
}

// The game's own files end every line with CR LF.
inline void appendLine(std::string& out, std::string_view line)
{
    out += line;
    out += "\r\n";
}

} // namespace campaign
