// The campaign check: the command-line tool on the check mod (every finding, in order, as text
// and as JSON), its exit codes, the example mod without an error, and the cases that only edits
// or odd bytes can make, on models of their own.
#include "campaign/campaign_check.h"
#include "campaign/check_sources.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "campaign/testing/check_mod.h"
#include "campaign/testing/recording_report.h"
#include "campaign/testing/utf8_check.h"
#include "platform/testing/run_tool.h"
#include "platform/testing/temp_folder.h"

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
#include "assets/example_mod.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace campaign {
namespace {

// The arguments are taken by value because the program's path, a macro set by the build, is put in
// front of them before the list moves on to runTool.
platform::testing::ToolRun runCheck(const platform::testing::TempFolder& dir, std::vector<std::string> args)
{
    args.insert(args.begin(), CAMPAIGN_CHECK_PROGRAM);
    return platform::testing::runTool(dir, std::move(args));
}

// Splits at each newline and drops it, so a final newline adds no empty last entry and an empty
// output gives an empty list. That lets a tool's output be compared with a list holding one string
// per finding.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}


// The test framework builds a new fixture for each test, so each run of the tool gets a freshly
// written mod in its own temporary folder. A failed write in SetUp is fatal, and the test body is
// then skipped.
class CheckTool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(testing::writeCheckMod(mod())); }
    std::filesystem::path mod() const { return dir / "mod"; }

    platform::testing::TempFolder dir{"campaign_check"};
};

TEST_F(CheckTool, ListsEveryFindingOfTheCheckModInOrder)
{
    const platform::testing::ToolRun run = runCheck(dir, {mod().string()});
    // Exit code 1 stands for a check that found errors. A mod that cannot be loaded gives 1 too,
    // and only the two output streams tell these cases apart.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "") << "the load's warnings are findings, not said twice";
    // Whole lists are compared, so a missing, extra, reworded or reordered finding fails here. A
    // finding added to the check mod must also go into checkModFindings at its printed place.
    EXPECT_EQ(linesOf(run.output), testing::checkModFindings);
}

TEST_F(CheckTool, JsonHoldsTheSameFindingsWithTheirPlaces)
{
    const platform::testing::ToolRun run = runCheck(dir, {"--json", mod().string()});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_TRUE(testing::isValidUtf8(run.output));
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.front(), '[');
    // One object a finding, with every field; a position only where the finding has one.
    std::size_t objects = 0;
    // Counts objects by their severity key, with the quotes in the search so that the bare word in
    // a text would not count. Each search starts one past the last hit, or it would find the same
    // one forever.
    for (std::size_t at = run.output.find("\"severity\""); at != std::string::npos;
         at = run.output.find("\"severity\"", at + 1))
        ++objects;
    EXPECT_EQ(objects, testing::checkModFindings.size());
    // Matched as one block, which fixes the order of the fields, the indentation and the null for
    // an absent faction. This finding also shows that file and layer can differ: its line is in
    // descr_regions.txt while its position is on map_regions.tga.
    EXPECT_NE(run.output.find("    \"place\": \"data/world/maps/base/descr_regions.txt:11\",\n"
                              "    \"file\": \"data/world/maps/base/descr_regions.txt\",\n"
                              "    \"line\": 11,\n"
                              "    \"position\": {\n"
                              "      \"layer\": \"data/world/maps/base/map_regions.tga\",\n"
                              "      \"x\": 8,\n"
                              "      \"y\": 0\n"
                              "    },\n"
                              "    \"region\": \"East_Land\",\n"
                              "    \"faction\": null,\n"
                              "    \"text\": \"la région East_Land n'a pas de ville sur la carte (un de ses pixels : 8, 0)\""),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\"layer\": \"data/world/maps/base/map_climates.tga\""), std::string::npos);
}

TEST_F(CheckTool, ExitCodesOfAWrongCallAMissingModAndACleanOne)
{
    // In turn: no folder, an option without a folder, an unknown option, and two folders. Each
    // must give exit code 2 and the usage text on the error stream, before any finding is printed.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{}, {"--json"}, {"--verbose", mod().string()}, {mod().string(), mod().string()}}) {
        const platform::testing::ToolRun run = runCheck(dir, wrong);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.errors.find("usage: campaign_check"), std::string::npos);
    }
    // A missing folder is a failed load, not a wrong call: exit code 1, a message on the error
    // stream, and an empty output that cannot be taken for a list of findings.
    const platform::testing::ToolRun missing = runCheck(dir, {(dir / "nowhere").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors, "");
    EXPECT_EQ(missing.output, "");

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
    std::string failed;
    ASSERT_TRUE(assets::writeExampleMod(dir / "example", assets::ModSize::Small, failed)) << failed;
    // Also covers a lone -- in front of the folder. Only errors are ruled out below, so the
    // example mod may have warnings and still exit with 0.
    const platform::testing::ToolRun clean = runCheck(dir, {"--", (dir / "example").string()});
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output.find("erreur:"), std::string::npos) << clean.output;
#endif
}

// ---- on models -------------------------------------------------------------------------------

// The check mod loaded, with the lines of its files, for the cases that take an edit.
class CheckModel : public ::testing::Test {
protected:
    // The order matters: the files are written, then located, then loaded into the model, and the
    // sources are read from the same paths. Later edits change only the model, so the sources go
    // on describing the files as written.
    void SetUp() override
    {
        ASSERT_TRUE(testing::writeCheckMod(dir / "mod"));
        data.modFolder = (dir / "mod").string();
        const GameFilesCheck files = checkGameFiles(data.modFolder);
        ASSERT_TRUE(files.ok()) << files.missing;
        testing::RecordingReport report;
        ASSERT_TRUE(runLoading(data, files.paths, report));
        // Silver shares tile 4, 4 with iron, and this is the one warning the load may give. The
        // mod's other mistakes must load silently and are left for the check to find.
        EXPECT_EQ(report.warnings, std::vector<std::string>{"La ressource silver aux coordonnées 4, 4 sera ignorée."});
        sources = readCheckSources(files.paths);
    }
    // Runs the whole check again on each call, so a test sees the effect of an edit it has just
    // made.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const Finding& f : checkCampaign(data, sources))
            out.push_back(f.text);
        return out;
    }
    // Compares the full text, so coordinates and names must match too; part of a message is not
    // enough.
    bool finds(std::string_view text) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    platform::testing::TempFolder dir{"campaign_check"};
    CampaignData data;
    CheckSources sources;
};

TEST_F(CheckModel, ACityPaintedOverOrMovedOffItsMarker)
{
    Region& north = *findByName(data.regions, "North_Land");
    // The city is the 'c' in the third row of regionsLayer, at column 3. Rows are listed from the
    // top and y counts from the bottom, so y is 6 - 1 - 2 = 3.
    ASSERT_EQ(north.settlement.x, 3);
    ASSERT_EQ(north.settlement.y, 3);
    platform::Image& regions = data.layers[LayerIndex::Regions];
    struct Case {
        Colour under;
        const char* text;
    };
    for (const Case& c : {Case{testing::checkmod::hill, "la ville de la région North_Land est dans la région Hill_Land (3, 3)"},
                          Case{colourFromRgb(41, 140, 235), "la ville de la région North_Land est en mer (3, 3)"},
                          Case{testing::checkmod::stray,
                               "la ville de la région North_Land est sur une couleur d'aucune région (3, 3)"}}) {
        // Each case repaints the same pixel while the settlement stays at 3, 3, so the message
        // depends only on the colour now under the city.
        regions.setPixel(3, 3, pixelFromColour(c.under));
        EXPECT_TRUE(finds(c.text)) << c.text;
    }
    // With North_Land's own colour under the old place, the three findings above no longer apply
    // and the move is tested alone.
    regions.setPixel(3, 3, pixelFromColour(north.colour));
    // Tile 4, 3 is still North_Land's, so the city is in the right region but off its marker. The
    // pixel named below, 1, 3, is the leftmost in the region's lowest row; it is the port's, which
    // therefore counts as the region's.
    north.settlement.x = 4;
    EXPECT_TRUE(finds("la région North_Land n'a pas de ville sur la carte (un de ses pixels : 1, 3)"));
    // The marker it left is no one's now.
    EXPECT_TRUE(finds("la région North_Land a une autre ville sur la carte, que l'éditeur ignore (3, 3)"));
}

TEST_F(CheckModel, EditsAreCheckedAsTheyStandAndRecordsOffTheMapAreLeftAlone)
{
    // The mod already has findings, so the record is judged by the count staying the same, not by
    // an empty list.
    const std::size_t before = checkCampaign(data, sources).size();
    Character record;
    record.name = "Elder";
    record.faction = "northmen";
    // This flag is what exempts the character: x is -5, and Dunstan, an ordinary character off the
    // map, is reported.
    record.isRecord = 1;
    record.x = -5;
    data.characters.push_back(record);
    EXPECT_EQ(checkCampaign(data, sources).size(), before);

    // A renamed region: the victory condition that follows it is fine, its line found by the new key.
    findByName(data.regions, "West_Land")->name = "Old_Land";
    EXPECT_FALSE(finds("les conditions de victoire de la faction northmen demandent la région Old_Land, qui n'existe pas"));
    const std::vector<Finding> all = checkCampaign(data, sources);
    // Searched by its beginning, because the message goes on with the region's colour.
    const auto noPixel = std::find_if(all.begin(), all.end(), [](const Finding& f) {
        return f.text.starts_with("la région Old_Land n'a aucun pixel");
    });
    ASSERT_NE(noPixel, all.end());
    EXPECT_EQ(noPixel->line, 0) << "no block of the file has that key";
    EXPECT_EQ(noPixel->region, "Old_Land");

    // One region past the limit, 199 + 1 = 200, filled up with copies of the first one.
    data.regions.resize(std::size_t(maxRegions) + 1, data.regions.front());
    EXPECT_TRUE(finds("la campagne a 200 régions, plus que les 199 que le jeu accepte"));
}

TEST(CheckReport, PlacesAndTextsAreValidUtf8WhateverTheModsBytes)
{
    // The literals are split after \xE9 because a hex escape takes in every hex digit that
    // follows, and the next letter, e, is one. The byte E9 opens a three-byte sequence that e
    // cannot continue, so it alone becomes U+FFFD (EF BF BD) and the e is kept.
    Finding f{Severity::Warning, "la région Val\xE9" "e n'a pas de nom affiché", GameFile::RegionAndSettlementNamesStrings,
              0, std::nullopt, "Val\xE9" "e", {}};
    EXPECT_EQ(findingLine(f), "avertissement: data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin: "
                              "la région Val\xEF\xBF\xBD" "e n'a pas de nom affiché");
    const std::string json = findingsJson({f});
    EXPECT_TRUE(testing::isValidUtf8(json));
    EXPECT_NE(json.find("\"region\": \"Val\xEF\xBF\xBD" "e\""), std::string::npos);
    // An empty list is still a complete JSON document.
    EXPECT_EQ(findingsJson({}), "[]\n");
    // Characters has no picture of its own to name, so the JSON below gives the regions map as the
    // layer of this position.
    f.spot = MapSpot{LayerIndex::Characters, 2, 3};
    f.file = GameFile::DescrStrat;
    EXPECT_EQ(placeOf(f), "data/world/maps/campaign/imperial_campaign/descr_strat.txt")
        << "a text file's finding says its position in its text";
    EXPECT_NE(findingsJson({f}).find("\"layer\": \"data/world/maps/base/map_regions.tga\""), std::string::npos);
}

} // namespace
} // namespace campaign
