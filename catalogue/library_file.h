// The library file names and the preparation of a new library's file.
#pragma once

#include <string>

namespace catalogue {

// ".sqlite" is added unless the extension of the name's last element is "sqlite" in any case.
std::string withLibraryExtension(const std::string& name);

// A file that exists with some content: replacing it needs the user's word.
bool holdsData(const std::string& path);

// Creates the file empty, or cuts an existing one to zero length.
bool makeEmptyFile(const std::string& path);

} // namespace catalogue
