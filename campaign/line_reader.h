// The line reader shared by every text game file (descr_*.txt, export_descr_buildings.txt).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace campaign {

// A read position over a whole file held in memory. It only looks at the bytes: the caller keeps
// them alive for as long as it reads.
class LineReader {
public:
    // A UTF-8 byte-order mark at the very start is stepped over: files saved by Windows editors
    // carry one, and it would hide the keyword of the first line.
    explicit LineReader(std::span<const std::uint8_t> bytes);
    explicit LineReader(std::string_view text);
    // The reader keeps only a view: a temporary string would be gone before the first line.
    LineReader(std::string&&) = delete;

    bool atEnd() const { return position_ >= text_.size(); }

private:
    friend std::optional<std::string> readCleanLine(LineReader&);

    std::string_view text_;
    std::size_t position_ = 0;
};

// The next line with tabs made spaces, everything from the first ";" on dropped and spaces
// trimmed at both ends. CR, LF, CRLF (once) and a zero byte each end a line. Lines that clean to
// nothing come back empty, for the caller to skip; std::nullopt means the file has ended.
std::optional<std::string> readCleanLine(LineReader& reader);

} // namespace campaign
