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

// Files replaced as one. Each add writes a file whole to a temporary file in its target's folder
// and flushes it to disk; no target changes until commit renames them all into place, in the order
// they were added. A target that is a symbolic link is written through it (the file it leads to is
// replaced, the link stays), and a target that exists keeps its permission bits. Whatever the
// batch has not renamed when it is dropped, its temporary files go and the targets keep their old
// content: a failure before the commit leaves every file as it was.
class FileBatch {
public:
    FileBatch() = default;
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch() { discard(); }

    // False, with the system's reason, when the temporary file cannot be written whole or the
    // target is a folder (which no file can replace); the batch then holds what it held before.
    bool add(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& why);
    // Renames the temporary files over their targets and empties the batch. Stops at the first
    // that cannot be renamed, with its reason in `why`, and removes the ones after it. Returns how
    // many were renamed.
    std::size_t commit(std::error_code& why);
    // Removes every temporary file the batch holds; their targets stay as they are.
    void discard();
    std::size_t size() const { return staged_.size(); }

private:
    struct Staged {
        std::filesystem::path temporary;
        std::filesystem::path target;
    };
    std::vector<Staged> staged_;
};

// A batch of one file: never leaves a half-written file behind, and on failure the target is
// untouched and the temporary file is removed.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// The same, saying on failure why, for messages that name the system's reason.
bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& why);

// Removes the temporary files that interrupted writeFileAtomically calls of `paths` left beside
// the files they write; nothing else is touched.
void removeLeftoverTemporaries(std::span<const std::string> paths);
inline void removeLeftoverTemporaries(const std::string& path) { removeLeftoverTemporaries({&path, 1}); }

} // namespace platform
