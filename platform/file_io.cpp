// Whole-file I/O on the standard library; only flushing to disk differs between systems.
#include "file_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {
// Paths travel as UTF-8 bytes; Windows needs them said so to open non-ASCII names.
fs::path toPath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(toPath(path), ec))
        return std::nullopt;
    std::ifstream in(toPath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

namespace {

std::string temporaryName(const std::string& path)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".tmp%08x", unsigned(random()));
    return path + suffix;
}

// Data must be on disk before the rename makes it the file, or a crash could leave it empty.
bool flushToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

} // namespace

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::string temp;
    std::FILE* file = nullptr;
    // "x" refuses an existing file, so a leftover or a rival writer is never overwritten.
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temp = temporaryName(path);
        file = std::fopen(temp.c_str(), "wbx");
    }
    if (!file)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && flushToDisk(file);
    ok = (std::fclose(file) == 0) && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(toPath(temp), toPath(path), ec);
        ok = !ec;
    }
    if (!ok)
        fs::remove(toPath(temp), ec);
    return ok;
}

} // namespace platform
