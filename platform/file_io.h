// Whole-file reads, reads piece by piece, and writes that never leave a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// Paths travel through the programs as UTF-8 bytes; said so, Windows opens non-ASCII names too.
inline std::filesystem::path toPath(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string fromPath(const std::filesystem::path& p)
{
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

// Nothing when the path is missing, is not a regular file or cannot be read to its end.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path);

// Memory to read into, aligned on a page. Reading into a buffer that starts a little past a page
// boundary made the system's copy several times slower on the processors we measured.
class ReadBuffer {
public:
    static constexpr std::size_t defaultSize = std::size_t(128) * 1024;
    explicit ReadBuffer(std::size_t size = defaultSize);
    std::span<std::uint8_t> bytes() { return {data_.get(), size_}; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const;
    };
    std::unique_ptr<std::uint8_t[], Free> data_;
    std::size_t size_;
};

// A regular file read from its start to its end one buffer at a time, the way cat reads it: the
// memory used is the caller's buffer, whatever the size of the file.
class FileReader {
public:
    explicit FileReader(const std::string& path);

    // False for a missing path, a folder or any other file that is not a regular one.
    bool isOpen() const { return open_; }
    // The size the system gave when the file was opened. A file that changes meanwhile reads as
    // what it holds, longer or shorter.
    std::uint64_t size() const { return size_; }
    // Fills the buffer as far as the file goes; 0 at its end, nothing on a read error.
    std::optional<std::size_t> read(std::span<std::uint8_t> buffer);

private:
    std::ifstream in_;
    bool open_ = false;
    std::uint64_t size_ = 0;
};

// Writes to a temporary file in the target's folder, flushes it to disk and renames it over the
// target. On failure the target is untouched and the temporary file is removed. A target that is
// a symbolic link is written through it (the file it leads to is replaced, the link stays), and
// a target that exists keeps its permission bits.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same, saying on failure why, for messages that name the system's reason.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& why);

// Removes the temporary files that interrupted writeFileAtomically calls of `paths` left beside
// the files they write; nothing else is touched.
void removeLeftoverTemporaries(std::span<const std::string> paths);
inline void removeLeftoverTemporaries(const std::string& path) { removeLeftoverTemporaries({&path, 1}); }

} // namespace platform
