// File I/O on the standard library; only flushing to disk differs between systems.
#include "file_io.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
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
constexpr std::size_t pageSize = 4096;

// Paths travel as UTF-8 bytes; Windows needs them said so to open non-ASCII names.
fs::path toPath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}
} // namespace

void ReadBuffer::Free::operator()(std::uint8_t* p) const { ::operator delete[](p, std::align_val_t(pageSize)); }

ReadBuffer::ReadBuffer(std::size_t size)
    : data_(static_cast<std::uint8_t*>(::operator new[](size, std::align_val_t(pageSize)))), size_(size)
{
}

FileReader::FileReader(const std::string& path)
{
    std::error_code ec;
    const fs::path p = toPath(path);
    if (!fs::is_regular_file(p, ec))
        return;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec)
        return;
    // Unbuffered, so that a read of a whole buffer goes from the system straight into it.
    in_.rdbuf()->pubsetbuf(nullptr, 0);
    in_.open(p, std::ios::binary);
    open_ = bool(in_);
    size_ = size;
}

std::optional<std::size_t> FileReader::read(std::span<std::uint8_t> buffer)
{
    if (!open_)
        return std::nullopt;
    if (buffer.empty() || in_.eof())
        return 0;
    in_.read(reinterpret_cast<char*>(buffer.data()), std::streamsize(buffer.size()));
    if (in_.bad())
        return std::nullopt;
    return std::size_t(in_.gcount());
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path)
{
    FileReader in(path);
    if (!in.isOpen())
        return std::nullopt;
    if (std::uint64_t(std::size_t(in.size())) != in.size())
        return std::nullopt; // more than this system can address
    // One read of the size the system gives; a file that grew meanwhile goes on piece by piece.
    std::vector<std::uint8_t> bytes(std::size_t(in.size()));
    const std::optional<std::size_t> first = in.read(bytes);
    if (!first)
        return std::nullopt;
    bytes.resize(*first);
    std::uint8_t more[4096];
    for (;;) {
        const std::optional<std::size_t> n = in.read(more);
        if (!n)
            return std::nullopt;
        if (*n == 0)
            return bytes;
        bytes.insert(bytes.end(), more, more + *n);
    }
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
