// The campaign check's second reading of the text files: lines counted as the readers split
// them, and each scanner agreeing with its reader on what the check reports.
#include "campaign/campaign_file.h"
#include "campaign/check_sources.h"
#include "campaign/testing/recording_report.h"

#include <gtest/gtest.h>

namespace campaign {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

CheckSources scan(GameFile file, const std::string& text)
{
    SourceBytes bytes{};
    bytes[std::size_t(file)] = bytesOf(text);
    return parseCheckSources(bytes);
}

TEST(CheckSources, LinesAreCountedAsTheReadersSplitThem)
{
    // A byte-order mark, CR LF, a lone CR, lone LFs, and a comment line ended by a zero byte,
    // which the LF after it follows with an empty line.
    const std::string block = "\tcity\n\tfaction\n\trebels\n\t1 2 3\n\tnone\n\t5\n\t3\n\treligions { }\n";
    const char between[] = "; between\0\nSecond\n";
    const std::string text =
        "\xEF\xBB\xBF; banner\r\nFirst\r" + block + std::string(between, sizeof between - 1) + block;
    const CheckSources s = scan(GameFile::DescrRegions, text);
    EXPECT_EQ(s.regionKeys, (std::vector<NamedLine>{{"First", 2, {}}, {"Second", 13, {}}}));
}

TEST(CheckSources, TheResourcesPassedOverAreTheOnesTheReaderWarnsOf)
{
    const std::string text = "playable\nkestrel\nend\nunlockable\nend\nnonplayable\nend\n"
                             "resource gold, 1, 1\n" // before the header's end: no resource at all
                             "start_date 1 summer\ntimescale 2\npirate_spawn_value 3\n"
                             "resource iron, 1, 1\nfree_upkeep_forts 2\nresource iron, 1, 1\n"
                             "\nresource wine, 2, 1\nresource salt, 2, 1\nresource fish, 1 , 1\n"
                             "faction kestrel, caliph\nresource silk, 2, 1\n" // past the section: ignored
                             "character sub_faction x, Ann, spy, male, age 3, x 1, y 1\n"
                             "faction slave, caliph\n"
                             "character sub_faction kestrel, Ben, general, male, heir, age 30, x 4, y 2\n";
    CampaignData data;
    data.factions.resize(2);
    data.factions[0].name = "kestrel";
    data.factions[1].name = "slave";
    data.standings.resize(2);
    data.relationships.resize(2);
    testing::RecordingReport report;
    ASSERT_FALSE(parseCampaignFile(data, bytesOf(text), report));
    const CheckSources s = scan(GameFile::DescrStrat, text);
    std::vector<std::string> passedOver;
    for (const PlacedLine& r : s.ignoredResources)
        passedOver.push_back("La ressource " + r.name + " aux coordonnées " + std::to_string(r.x) + ", " +
                             std::to_string(r.y) + " sera ignorée.");
    EXPECT_EQ(passedOver, report.warnings);
    ASSERT_EQ(s.resources.size(), data.resources.size());
    EXPECT_EQ(s.resources[1], (PlacedLine{"wine", 2, 1, 16}));
    // Characters by the reader's fields, the slave faction's sub-faction first.
    ASSERT_EQ(data.characters.size(), 2u);
    EXPECT_EQ(s.characters, (std::vector<PlacedLine>{{"sub_faction x", 0, 1, 21}, {"Ben", 4, 2, 23}}));
    EXPECT_EQ(data.characters[1].name, "Ben");
    EXPECT_EQ(s.listedFactions, (std::vector<NamedLine>{{"kestrel", 2, {}}}));
}

TEST(CheckSources, VictoryNamesGoToTheCampaignTheReaderGivesThemTo)
{
    const CheckSources s = scan(GameFile::DescrWinConditions, "kestrel\nhold_regions North 3 2024 South\n"
                                                             "short_campaign hold_regions West\n"
                                                             "outlive slave ghosts\n"
                                                             "ollvane\nhold_regions East\n");
    EXPECT_EQ(s.winFactions, (std::vector<NamedLine>{{"kestrel", 1, {}}, {"ollvane", 5, {}}}));
    // "3" is North's count; "2024" after it a key, as the reader takes it.
    EXPECT_EQ(s.winRegions[0], (std::vector<NamedLine>{{"North", 2, "kestrel"}, {"2024", 2, "kestrel"},
                                                       {"South", 2, "kestrel"}, {"East", 6, "ollvane"}}));
    // The short campaign goes on after its line, up to the next faction.
    EXPECT_EQ(s.winRegions[1], (std::vector<NamedLine>{{"West", 3, "kestrel"}}));
    EXPECT_EQ(s.winOutlive[1], (std::vector<NamedLine>{{"slave", 4, "kestrel"}, {"ghosts", 4, "kestrel"}}));
    EXPECT_EQ(lineOf(s.winRegions[0], "East"), 6);
    EXPECT_EQ(lineOf(s.winRegions[0], "East", "kestrel"), 0);
}

} // namespace
} // namespace campaign
