// Library file names and new files.
#include "library_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace catalogue {

// The dot is looked for after the last slash alone, so a dotted folder cannot pass for an
// extension: "a.sqlite/books" gives "books", no extension, and becomes "a.sqlite/books.sqlite".
std::string withLibraryExtension(const std::string& name)
{
    const auto slash = name.find_last_of('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    const auto dot = last.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : last.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == "sqlite" ? name : name + ".sqlite";
}

bool holdsData(const std::string& path)
{
    // With an error code, a missing file gives false here instead of an exception.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > 0;
}

bool makeEmptyFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A failed fopen ends the test there, so fclose never gets null.
    return file && std::fclose(file) == 0;
}

} // namespace catalogue
