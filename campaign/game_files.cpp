// Game-file paths: joining, matching letter case against the disk, and the presence check.
#include "campaign/game_files.h"

#include "platform/file_io.h"

#include <filesystem>
#include <system_error>

namespace campaign {

namespace fs = std::filesystem;
using platform::fromPath;
using platform::toPath;

namespace {

bool isSeparator(char c)
{
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/'; // a backslash is an ordinary name character here
#endif
}

// Bytes outside A to Z pass unchanged, whatever the locale, so accented letters that differ in
// case still count as different.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

bool exists(const std::string& path)
{
    // With an error code the test does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return fs::exists(toPath(path), ec);
}

// The entry of `folder` named `name` up to letter case, or nothing. An unreadable folder simply
// has no match.
std::optional<std::string> findIgnoringCase(const std::string& folder, std::string_view name)
{
    std::error_code ec;
    fs::directory_iterator it(toPath(folder.empty() ? std::string(".") : folder), ec);
    std::optional<std::string> best;
    // An error while stepping ends the loop, and the best match found until then is still
    // returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string candidate = fromPath(it->path().filename());
        if (equalsIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    return best;
}

// An empty folder stays empty: adding "/" would turn a path relative to the current folder into
// one from the root.
std::string withSeparator(std::string_view modFolder)
{
    std::string path(modFolder);
    if (!path.empty() && !isSeparator(path.back()))
        path += '/';
    return path;
}

} // namespace

std::string joinModPath(std::string_view modFolder, std::string_view relative)
{
    std::string path = withSeparator(modFolder);
    for (char c : relative)
        path += (c == '\\') ? '/' : c;
    return path;
}

// Builds the path one component at a time, each looked up in the folder already resolved. With
// "mod" and "data\x.txt", where the disk holds "Data/X.txt", the path goes from "mod/" to
// "mod/Data" to "mod/Data/X.txt".
std::string resolveGameFile(std::string_view modFolder, std::string_view relative)
{
    std::string path = withSeparator(modFolder);
    bool lost = false; // once a component is not found, nothing below it can be
    std::size_t start = 0;
    // The last component sets `end` to the size, so `start` becomes size + 1 and the loop stops. A
    // trailing backslash gives one more round with an empty component, which is skipped.
    while (start <= relative.size()) {
        std::size_t end = relative.find('\\', start);
        if (end == std::string_view::npos)
            end = relative.size();
        const std::string_view component = relative.substr(start, end - start);
        if (!component.empty()) {
            const bool first = path.empty() || isSeparator(path.back());
            std::string exact = path + (first ? "" : "/") + std::string(component);
            // The exact spelling is tried first, so it wins over other case variants and spares a
            // folder scan.
            if (!lost && !exists(exact)) {
                if (const auto found = findIgnoringCase(path, component))
                    exact = path + (first ? "" : "/") + *found;
                else
                    lost = true;
            }
            path = std::move(exact);
        }
        start = end + 1;
    }
    return path;
}

GameFilesCheck checkGameFiles(std::string_view modFolder)
{
    GameFilesCheck check;
    std::string list;
    int missingCount = 0;
    for (std::size_t i = 0; i < gameFileCount; ++i) {
        check.paths[i] = resolveGameFile(modFolder, GameFiles[i]);
        std::error_code ec;
        [[maybe_unused]] const auto size = fs::file_size(toPath(check.paths[i]), ec);
        if (ec) {
            ++missingCount;
            // The line break comes before each name, so the list starts below the heading; names
            // keep the table's spelling, not the resolved path.
            list += "\r\n";
            list += GameFiles[i];
            list += ' ';
        }
    }
    // With a count of zero `missing` stays empty, which ok() takes as success.
    if (missingCount == 1)
        check.missing = "Le fichier suivant est introuvable :" + list;
    else if (missingCount > 1)
        check.missing = "Les fichiers suivants sont introuvables :" + list;
    return check;
}

std::string unreadableFileMessage(std::string_view relative)
{
    return "Le fichier " + std::string(relative) + " ne peut pas être lu !";
}

} // namespace campaign
