// Whole-file reads and writes that never leave a half-written file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Writes to a temporary file in the target's folder, flushes it to disk and renames it over the
// target. On failure the target is untouched and the temporary file is removed. A target that is
// a symbolic link is written through it (the file it leads to is replaced, the link stays), and
// a target that exists keeps its permission bits.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Removes the temporary files that an interrupted writeFileAtomically of `path` left beside the
// file it writes; nothing else is touched.
void removeLeftoverTemporaries(const std::string& path);

} // namespace platform
