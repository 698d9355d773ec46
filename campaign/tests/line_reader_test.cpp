// readCleanLine over whole files: line ends, tabs, comments, trimming and the byte-order mark.
#include "campaign/line_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace campaign {
namespace {

using namespace std::string_literals; // the zero bytes must survive into the inputs

// Reads until readCleanLine gives nullopt. The reader is a copy, so the caller's own position does
// not move.
std::vector<std::string> allLines(LineReader reader)
{
    std::vector<std::string> lines;
    // The loop tests whether there is a line, not what is in it. A blank line is an optional
    // holding "", so it is collected and does not end the loop.
    while (auto line = readCleanLine(reader))
        lines.push_back(*line);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(readCleanLine(reader), std::nullopt); // and it stays at the end
    return lines;
}

TEST(ReadCleanLine, Cases)
{
    struct Case {
        const char* what;
        // A std::string carries its length, so the zero bytes of the "s" literals stay inside the
        // input instead of ending it.
        std::string file;
        std::vector<std::string> lines;
    };
    // Where text follows the byte-order mark, the mark is a literal of its own. A hex escape takes
    // in every hex digit after it, so "\xBF" and "b" written together would be read as one number
    // too large for a char.
    const Case cases[] = {
        {"tab made a space, comment cut, spaces trimmed", "faction\tengland ;comment\r\n", {"faction england"}},
        {"every tab is one space", "a\t\tb\r\n", {"a  b"}},
        {"a lone CR ends a line", "one\rtwo\r", {"one", "two"}},
        {"a lone LF ends a line", "one\ntwo\n", {"one", "two"}},
        {"CRLF is one line end, CR CR two", "one\r\ntwo\r\rthree", {"one", "two", "", "three"}},
        {"LF CR is two line ends", "one\n\rtwo", {"one", "", "two"}},
        {"a zero byte ends the line and reading goes on", "faction\0england\r\nculture"s,
         {"faction", "england", "culture"}},
        {"CR then a zero byte: two ends", "a\r\0b"s, {"a", "", "b"}},
        {"a comment-only line cleans to nothing", "; whole line\r\n  ;indented\r\nkey\r\n", {"", "", "key"}},
        {"only the first ; counts", "a ; b ; c", {"a"}},
        {"blank lines come back empty", "\r\n \t \r\nx", {"", "", "x"}},
        {"inner spaces are kept", "  a   b  ", {"a   b"}},
        {"a byte-order mark at the start is skipped", "\xEF\xBB\xBF" "religions\r\n", {"religions"}},
        {"a byte-order mark alone is an empty file", "\xEF\xBB\xBF", {}},
        {"a byte-order mark later is text", "a\r\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}},
        {"no final line break", "last", {"last"}},
        {"a final line break adds no line", "last\r\n", {"last"}},
        {"an empty file", "", {}},
        {"UTF-8 passes through", "r\xC3\xA9gion\t\xE2\x82\xAC", {"r\xC3\xA9gion \xE2\x82\xAC"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allLines(LineReader(std::string_view(c.file))), c.lines) << c.what;
}

TEST(ReadCleanLine, ReadsABufferOfBytes)
{
    // The mark is skipped, the zero ends "a" and the CR ends "b". Nothing follows the CR, so there
    // is no third line.
    const std::vector<std::uint8_t> bytes = {0xEF, 0xBB, 0xBF, 'a', 0, 'b', '\r'};
    EXPECT_EQ(allLines(LineReader(std::span<const std::uint8_t>(bytes))), (std::vector<std::string>{"a", "b"}));
    // A default span has a null pointer and length 0, and must read as an empty file.
    EXPECT_EQ(allLines(LineReader(std::span<const std::uint8_t>())), std::vector<std::string>{});
}

} // namespace
} // namespace campaign
