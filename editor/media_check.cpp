// The media check.
#include "media_check.h"

#include "texts.h"

#include "platform/png_image.h"

#include <algorithm>
#include <filesystem>

namespace editor {

MediaCheck checkMediaFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    MediaCheck result;
    // With an error code the filesystem calls report failure here instead of throwing.
    std::error_code ec;
    const fs::path media = fs::path(folder) / "media";
    if (!fs::is_directory(media, ec)) {
        result.fatalMessage = texts::mediaFolderMissing;
        return result;
    }
    std::string missing, damaged;
    for (std::size_t i = 0; i < cursorFiles.size(); ++i) {
        // The names keep their Windows spelling in messages; on disk the separator is "/".
        std::string relative = cursorFiles[i];
        std::replace(relative.begin(), relative.end(), '\\', '/');
        const fs::path file = fs::path(folder) / relative;
        // Anything but a regular file counts as size 0. When file_size fails it returns a huge
        // value, not 0, so ec has to be tested as well.
        const auto size = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
        if (ec || size == 0) {
            missing += std::string("\r\n") + cursorFiles[i];
            continue;
        }
        // Each picture goes to the index of its file name, which is its tool's index; one that
        // fails leaves an empty image there.
        platform::PngResult picture = platform::decodePngFile(file.string());
        if (!picture.ok())
            damaged += std::string("\r\n") + cursorFiles[i];
        else
            result.cursors[i] = std::move(picture.image);
    }
    if (!missing.empty())
        result.fatalMessage = texts::filesMissing + missing;
    // Missing files come first, then a blank line and the damaged ones; with nothing missing the
    // blank line is left out.
    if (!damaged.empty())
        result.fatalMessage += (missing.empty() ? "" : "\r\n\r\n") + std::string(texts::filesDamaged) + damaged;
    return result;
}

} // namespace editor
