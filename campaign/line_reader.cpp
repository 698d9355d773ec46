// Splitting a text game file into cleaned lines.
#include "campaign/line_reader.h"

#include <algorithm>

namespace campaign {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view text)
{
    return text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text;
}

bool endsLine(char c) { return c == '\r' || c == '\n' || c == '\0'; }

} // namespace

// Goes through the text constructor, so the byte-order mark is dropped in one place for both.
LineReader::LineReader(std::span<const std::uint8_t> bytes)
    : LineReader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
{
}

LineReader::LineReader(std::string_view text) : text_(withoutByteOrderMark(text)) {}

std::optional<std::string> readCleanLine(LineReader& reader)
{
    const std::string_view text = reader.text_;
    std::size_t& pos = reader.position_;
    // A final line break adds no empty line: "a\r\n" gives "a", then nullopt.
    if (pos >= text.size())
        return std::nullopt;

    const std::size_t start = pos;
    while (pos < text.size() && !endsLine(text[pos]))
        ++pos;
    std::string line(text.substr(start, pos - start));
    if (pos < text.size()) {
        const char ending = text[pos++];
        // Only CR followed by LF is taken as a pair; LF followed by CR ends two lines.
        if (ending == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }

    // Tabs go first because the trimming below looks for spaces only: "\tname\t; note" becomes
    // "name".
    std::replace(line.begin(), line.end(), '\t', ' ');
    if (const std::size_t comment = line.find(';'); comment != std::string::npos)
        line.erase(comment);
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    // The tail is cut before the head, since erasing the head first would shift the positions.
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, first);
    return line;
}

} // namespace campaign
