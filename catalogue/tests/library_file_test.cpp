// Library file names and the preparation of a new library's file.
#include "catalogue/library_file.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace catalogue {
namespace {

// The ending alone decides: "archive.sqlite.bak" gains a second .sqlite, while "/tmp/.sqlite", a
// name that is nothing but the extension, stays as given.
TEST(LibraryFile, ExtensionRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Catalogue", "Catalogue.sqlite"},
        {"Catalogue.SQLite", "Catalogue.SQLite"}, // any case
        {"notes.txt", "notes.txt.sqlite"},
        {"/home/lu/livres.d/Catalogue", "/home/lu/livres.d/Catalogue.sqlite"}, // a dotted folder is no extension
        {"archive.sqlite.bak", "archive.sqlite.bak.sqlite"},
        {"/tmp/.sqlite", "/tmp/.sqlite"},
    };
    for (auto [given, final] : cases)
        EXPECT_EQ(withLibraryExtension(given), final) << given;
}

TEST(LibraryFile, OnlyAFileWithContentNeedsTheQuestion)
{
    namespace fs = std::filesystem;
    const platform::testing::TempFolder dir{"catalogue"};
    const std::string path = (dir / "a.sqlite").string();
    // A missing file and an empty one both count as holding no data.
    EXPECT_FALSE(holdsData(path));
    ASSERT_TRUE(makeEmptyFile(path));
    EXPECT_FALSE(holdsData(path));
    // The temporary stream closes at the end of this statement, so the 11 bytes are in the file
    // before holdsData looks.
    std::ofstream(path) << "old library";
    EXPECT_TRUE(holdsData(path));
    // On a file with content, makeEmptyFile must cut it to zero bytes.
    ASSERT_TRUE(makeEmptyFile(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    // A missing parent folder makes it return false.
    EXPECT_FALSE(makeEmptyFile((dir / "missing" / "b.sqlite").string()));
}

} // namespace
} // namespace catalogue
