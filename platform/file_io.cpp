// File I/O on the standard library; only flushing to disk differs between systems.
#include "file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <string_view>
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

constexpr char temporaryMarker[] = ".tmp";
constexpr std::size_t temporaryDigits = 8;

std::string temporaryName(const std::string& path)
{
    static std::mt19937 random{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%s%08x", temporaryMarker, unsigned(random()));
    return path + suffix;
}

bool isTemporaryOf(const std::string& name, const std::string& target)
{
    const std::size_t markerSize = sizeof temporaryMarker - 1;
    if (name.size() != target.size() + markerSize + temporaryDigits || name.compare(0, target.size(), target) != 0 ||
        name.compare(target.size(), markerSize, temporaryMarker) != 0)
        return false;
    const std::string_view digits = std::string_view(name).substr(target.size() + markerSize);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The file a write of `path` has to replace: the end of its chain of symbolic links, so that the
// link a modder made stays a link. Nothing when the chain loops or cannot be read.
std::optional<fs::path> writeTarget(const std::string& path, std::error_code& why)
{
    fs::path p = toPath(path);
    // Systems give up on chains longer than about 40 links; so do we.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(p, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            why = ec;
            return std::nullopt;
        }
        if (!fs::is_symlink(status))
            return p;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec) {
            why = ec;
            return std::nullopt;
        }
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    why = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return std::nullopt;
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

bool FileBatch::add(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& why)
{
    why.clear();
    const std::optional<fs::path> target = writeTarget(path, why);
    if (!target)
        return false;
    // Said before anything of the batch is renamed, rather than when the rename meets the folder.
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(*target, ec))) {
        why = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    const std::string targetName = fromPath(*target);
    std::string temp;
    std::FILE* file = nullptr;
    // "x" refuses an existing file, so a leftover or a rival writer is never overwritten.
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        temp = temporaryName(targetName);
        file = std::fopen(temp.c_str(), "wbx");
    }
    if (!file) {
        why = std::error_code(errno, std::generic_category());
        return false;
    }
    // errno is read at the step that failed: the clean-up below may set it again.
    auto failed = [&why] {
        if (!why)
            why = std::error_code(errno ? errno : EIO, std::generic_category());
        return false;
    };
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() || failed();
    ok = ok && (flushToDisk(file) || failed());
    ok = (std::fclose(file) == 0 || failed()) && ok;
    if (!ok) {
        fs::remove(toPath(temp), ec);
        return false;
    }
    staged_.push_back({toPath(temp), *target});
    return true;
}

std::size_t FileBatch::commit(std::error_code& why)
{
    why.clear();
    std::size_t renamed = 0;
    for (; renamed < staged_.size(); ++renamed) {
        const Staged& s = staged_[renamed];
        std::error_code ec;
        // The replacement keeps the old file's permission bits: a file made read-only for the
        // group or executable for some tool stays so.
        const fs::file_status old = fs::status(s.target, ec);
        if (!ec && fs::exists(old))
            fs::permissions(s.temporary, old.permissions(), fs::perm_options::replace, ec);
        fs::rename(s.temporary, s.target, ec);
        if (ec) {
            why = ec;
            break;
        }
    }
    staged_.erase(staged_.begin(), staged_.begin() + std::ptrdiff_t(renamed));
    discard();
    return renamed;
}

void FileBatch::discard()
{
    for (const Staged& s : staged_) {
        std::error_code ec;
        fs::remove(s.temporary, ec);
    }
    staged_.clear();
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code ignored;
    return writeFileAtomically(path, bytes, ignored);
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::error_code& why)
{
    FileBatch batch;
    return batch.add(path, bytes, why) && batch.commit(why) == 1;
}

void removeLeftoverTemporaries(std::span<const std::string> paths)
{
    // The game files share a few folders: each is listed once for all the files in it.
    std::map<fs::path, std::vector<std::string>> namesByFolder;
    std::error_code unreadable;
    for (const std::string& path : paths)
        if (const std::optional<fs::path> target = writeTarget(path, unreadable))
            namesByFolder[target->parent_path().empty() ? fs::path(".") : target->parent_path()].push_back(
                fromPath(target->filename()));
    for (const auto& [folder, names] : namesByFolder) {
        std::error_code ec;
        std::vector<fs::path> leftovers;
        for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string entry = fromPath(it->path().filename());
            std::error_code typeError;
            if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return isTemporaryOf(entry, n); }) &&
                it->is_regular_file(typeError))
                leftovers.push_back(it->path());
        }
        for (const fs::path& leftover : leftovers)
            fs::remove(leftover, ec);
    }
}

} // namespace platform
