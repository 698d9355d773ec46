// The start-up check of the 18 game files and the letter-case matching of their paths.
#include "campaign/game_files.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace campaign {
namespace {

namespace fs = std::filesystem;

// The relative paths as the game spells them, typed out here so a slip in the table shows.
const char* const allPathsInOrder =
    "\r\ndata\\world\\maps\\base\\map_climates.tga "
    "\r\ndata\\world\\maps\\base\\map_ground_types.tga "
    "\r\ndata\\world\\maps\\base\\map_heights.tga "
    "\r\ndata\\world\\maps\\base\\map_regions.tga "
    "\r\ndata\\world\\maps\\base\\map_features.tga "
    "\r\ndata\\world\\maps\\base\\descr_regions.txt "
    "\r\ndata\\world\\maps\\base\\descr_sounds_music_types.txt "
    "\r\ndata\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt "
    "\r\ndata\\world\\maps\\campaign\\imperial_campaign\\descr_mercenaries.txt "
    "\r\ndata\\world\\maps\\campaign\\imperial_campaign\\descr_win_conditions.txt "
    "\r\ndata\\text\\rebel_faction_descr.txt.strings.bin "
    "\r\ndata\\text\\religions.txt.strings.bin "
    "\r\ndata\\text\\imperial_campaign_regions_and_settlement_names.txt.strings.bin "
    "\r\ndata\\text\\expanded.txt.strings.bin "
    "\r\ndata\\descr_sm_factions.txt "
    "\r\ndata\\descr_rebel_factions.txt "
    "\r\ndata\\descr_religions.txt "
    "\r\ndata\\export_descr_buildings.txt ";

// Each test gets a fixture object of its own, with an empty temporary folder standing for the mod.
// The tests fill it through writeFile or writeAllExcept and then compare what checkGameFiles or
// resolveGameFile makes of it, so no test sees the files of another.
class GameFilesCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mod = temp.path();
    }
    platform::testing::TempFolder temp{"campaign_game_files"};

    // Creates the file at the path relative to the mod, with "/" between components.
    void writeFile(const std::string& relative, const std::string& contents = "x")
    {
        const fs::path p = mod / relative;
        // The table's paths lie several folders deep and an ofstream creates no folders, so
        // without this the write would fail with no sign of it.
        fs::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the contents are on
        // disk before the check runs.
        std::ofstream(p, std::ios::binary) << contents;
    }
    static std::string tableSpelling(std::size_t i)
    {
        // The table separates components with backslashes. They become "/" here, so entry 0 gives
        // "data/world/maps/base/map_climates.tga".
        std::string s(GameFiles[i]);
        for (char& c : s)
            if (c == '\\')
                c = '/';
        return s;
    }
    // The set holds positions in GameFiles, not names. An empty set writes the whole table.
    void writeAllExcept(std::set<std::size_t> left, const std::string& contents = "x")
    {
        for (std::size_t i = 0; i < gameFileCount; ++i)
            if (!left.count(i))
                writeFile(tableSpelling(i), contents);
    }
    std::string folder() const { return mod.string(); }

    fs::path mod;
};

TEST_F(GameFilesCheckTest, AllPresentGivesTheJoinedPaths)
{
    writeAllExcept({});
    // The same folder with a trailing "/" must give the same paths, with one separator at the
    // joint and not two.
    for (const std::string& modFolder : {folder(), folder() + "/"}) {
        const GameFilesCheck check = checkGameFiles(modFolder);
        EXPECT_TRUE(check.ok()) << check.missing;
        for (std::size_t i = 0; i < gameFileCount; ++i)
            EXPECT_EQ(check.paths[i], folder() + "/" + tableSpelling(i));
    }
}

TEST_F(GameFilesCheckTest, DescrStratAloneMissing)
{
    writeAllExcept({std::size_t(GameFile::DescrStrat)});
    const GameFilesCheck check = checkGameFiles(folder());
    // One missing file takes the singular sentence. The path keeps the table's backslashes and is
    // followed by a space, unlike the resolved paths, which use "/".
    EXPECT_EQ(check.missing, "Le fichier suivant est introuvable :\r\n"
                             "data\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt ");
    // The other 17 are still resolved, so nothing depends on the check having passed.
    EXPECT_EQ(check.paths[0], folder() + "/data/world/maps/base/map_climates.tga");
}

TEST_F(GameFilesCheckTest, AllMissingListsEveryPathInTableOrder)
{
    // Every entry of the expected list starts with a line break and ends with a space, so the
    // message is the heading and the entries run together with nothing between them.
    EXPECT_EQ(checkGameFiles(folder()).missing, std::string("Les fichiers suivants sont introuvables :") + allPathsInOrder);
    // A mod folder that does not exist at all says the same.
    EXPECT_EQ(checkGameFiles(folder() + "/nowhere").missing,
              std::string("Les fichiers suivants sont introuvables :") + allPathsInOrder);
}

TEST_F(GameFilesCheckTest, TwoMissingUseThePlural)
{
    // These are the first and the last entry of the table, so a check that stopped one short at
    // either end would show here.
    writeAllExcept({0, 17});
    EXPECT_EQ(checkGameFiles(folder()).missing, "Les fichiers suivants sont introuvables :"
                                                "\r\ndata\\world\\maps\\base\\map_climates.tga "
                                                "\r\ndata\\export_descr_buildings.txt ");
}

TEST_F(GameFilesCheckTest, AFolderNamedLikeAFileIsMissing)
{
    // The entry has to be left out first: with a plain file of that name in place the folder below
    // could not be made.
    writeAllExcept({std::size_t(GameFile::DescrReligions)});
    fs::create_directories(mod / "data/descr_religions.txt");
    EXPECT_EQ(checkGameFiles(folder()).missing, "Le fichier suivant est introuvable :\r\ndata\\descr_religions.txt ");
}

TEST_F(GameFilesCheckTest, EmptyFilesAreThere)
{
    // Being there is what counts. A file of zero bytes passes this check, whatever its reader
    // would say of it later.
    writeAllExcept({}, "");
    EXPECT_TRUE(checkGameFiles(folder()).ok());
}

// Every component with a capital first letter, and one name all in capitals, as a mod copied
// from Windows may have them.
std::string windowsSpelling(std::size_t i)
{
    std::string s(GameFiles[i]);
    // For map_regions.tga the last backslash is at 20, so the name starts at 21. A path without a
    // backslash would give npos + 1, which wraps to 0, and the whole string would be the name.
    const std::size_t lastComponent = s.rfind('\\') + 1;
    bool startOfComponent = true;
    for (std::size_t k = 0; k < s.size(); ++k) {
        char& c = s[k];
        if (c == '\\') {
            c = '/';
            startOfComponent = true;
            continue;
        }
        // toupper is undefined for negative values, hence the cast. Digits, dots and underscores
        // come back unchanged.
        if (startOfComponent || (i == std::size_t(GameFile::MapRegions) && k >= lastComponent))
            c = char(std::toupper(static_cast<unsigned char>(c)));
        startOfComponent = false;
    }
    return s;
}

TEST_F(GameFilesCheckTest, LetterCaseDifferencesAreFoundAndTheRealSpellingReturned)
{
    // Each file holds its own table position, so a path that led to a different file would show in
    // the contents read back below.
    for (std::size_t i = 0; i < gameFileCount; ++i)
        writeFile(windowsSpelling(i), "file " + std::to_string(i));
    // Checks the helper itself. If it left the spelling alone, the comparisons below would pass
    // without testing any difference in case.
    ASSERT_EQ(windowsSpelling(3), "Data/World/Maps/Base/MAP_REGIONS.TGA");

    const GameFilesCheck check = checkGameFiles(folder());
    EXPECT_TRUE(check.ok()) << check.missing;
    for (std::size_t i = 0; i < gameFileCount; ++i) {
        EXPECT_EQ(check.paths[i], folder() + "/" + windowsSpelling(i));
        std::ifstream in(check.paths[i]);
        std::string contents;
        std::getline(in, contents);
        EXPECT_EQ(contents, "file " + std::to_string(i)); // the file itself, not a namesake
    }
}

TEST_F(GameFilesCheckTest, ExactSpellingWinsAndCaseVariantsResolveTheSameWayEveryTime)
{
    writeFile("data/descr_sm_factions.txt", "exact");
    // This is a second file only where the file system tells letter case apart. In byte order it
    // comes before the exact spelling, so the next line shows that an exact match goes ahead of
    // that order.
    writeFile("data/DESCR_SM_FACTIONS.TXT", "capitals");
    EXPECT_EQ(resolveGameFile(folder(), GameFiles[14]), folder() + "/data/descr_sm_factions.txt");

    // Two variants and no exact one: the smaller in byte order ('E' before 'e').
    writeFile("data/Descr_Religions.txt");
    writeFile("data/DESCR_RELIGIONS.TXT");
    EXPECT_EQ(resolveGameFile(folder(), GameFiles[16]), folder() + "/data/DESCR_RELIGIONS.TXT");

    // Nothing like it: the table's spelling from the first component not found on.
    EXPECT_EQ(resolveGameFile(folder(), GameFiles[7]),
              folder() + "/data/world/maps/campaign/imperial_campaign/descr_strat.txt");
    // Written for the folder it creates. Until now the search stopped at "world"; now it finds
    // "WORLD" and stops at "maps", so the real spelling is kept up to there and the table's
    // follows.
    writeFile("data/WORLD/placeholder");
    EXPECT_EQ(resolveGameFile(folder(), GameFiles[7]),
              folder() + "/data/WORLD/maps/campaign/imperial_campaign/descr_strat.txt");
}

TEST(JoinModPath, WithOrWithoutTheSeparator)
{
    EXPECT_EQ(joinModPath("/mods/m", "data\\descr_religions.txt"), "/mods/m/data/descr_religions.txt");
    EXPECT_EQ(joinModPath("/mods/m/", "data\\descr_religions.txt"), "/mods/m/data/descr_religions.txt");
    // An empty mod folder adds no separator. A leading "/" would turn the relative path into one
    // from the root.
    EXPECT_EQ(joinModPath("", "data\\x"), "data/x");
}

} // namespace
} // namespace campaign
