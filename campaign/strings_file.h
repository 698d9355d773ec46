// The game's ".strings.bin" text files: key and text pairs in UTF-16, read into a StringsTable,
// and the region names file written back from the regions.
#pragma once

#include "campaign/campaign_data.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

struct StringsRead {
    StringsTable table; // texts as UTF-8
    std::string fatal;  // the exact fatal message; empty when the file was read
    bool ok() const { return fatal.empty(); }
};

// `relative` is the file's path as in GameFiles, for the messages. With `oddCountCheck`, a file
// that ends between a key and its value is corrupt.
StringsRead readStringsFile(std::span<const std::uint8_t> bytes, std::string_view relative, bool oddCountCheck);
// Reads the file at `path` whole first; one that cannot be read gives unreadableFileMessage.
StringsRead readStringsFile(const std::string& path, std::string_view relative, bool oddCountCheck);

// `text` with every byte sequence that is not well-formed UTF-8 replaced by U+FFFD, the way these
// files' writer reads it; well-formed text comes back unchanged.
std::string withValidUtf8(std::string_view text);

// The value of the first entry whose key is exactly `key`; nullptr when there is none.
const std::string* findString(const StringsTable& table, std::string_view key);

// The region names file: header 2, 2048, 2 × regions, 0; then per region its name, display name,
// settlement name and settlement display name; then a final 0 word.
std::vector<std::uint8_t> encodeRegionNamesFile(const std::vector<Region>& regions);
// Through a temporary file renamed over the old one.
bool writeRegionNamesFile(const std::string& path, const std::vector<Region>& regions);

} // namespace campaign
