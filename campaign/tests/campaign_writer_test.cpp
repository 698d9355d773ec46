// descr_strat.txt written back: the layout byte for byte, kept fields, the level check, the example round trip.
#include "campaign/campaign_writer.h"
#include "platform/testing/temp_folder.h"
#include "campaign/testing/recording_report.h"

#include "campaign/campaign_dump.h"
#include "campaign/campaign_file.h"
#include "campaign/loading.h"
#include "platform/file_io.h"

#include <gtest/gtest.h>

// The example campaign comes from the asset generator, which the logic-only tree does not build.
#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
#include "assets/example_mod.h"
#endif

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace campaign {
namespace {

namespace fs = std::filesystem;

using testing::RecordingReport;

// folder must stay declared before path: members are initialised in declaration order, and path is
// bound from folder.
struct TempDir {
    platform::testing::TempFolder folder{"campaign_writer_test"};
    const fs::path& path = folder.path();
};

// Each entry gets its own line ending, the last one included, so an empty string stands for a
// blank line: {"a", ""} becomes "a\r\n\r\n".
std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

const std::string banner(165, ';');
// The two unit names sit on either side of the length at which the writer stops putting a tab
// after the name: 39 characters give a tab before "exp", 40 give none, so "exp" follows the name
// directly.
const std::string unit39(39, 'a');
const std::string unit40(40, 'b');

// Each of these colours is used twice in smallModel, as a region's colour and as a map pixel. That
// match is what places a resource in a region, so the three must stay distinct.
constexpr Colour londonColour = colourFromRgb(200, 0, 0);
constexpr Colour parisColour = colourFromRgb(0, 200, 0);
constexpr Colour yorkColour = colourFromRgb(0, 0, 200);

// Sets only what the faction's opening lines need; money, flags and family tree keep their
// defaults until the caller fills them. The economy and military words end up side by side, as in
// "england, balanced smith".
Faction faction(const char* name, Playability p, const char* military)
{
    Faction f;
    f.name = name;
    f.playability = std::int8_t(p);
    f.aiLabel = "catholic";
    f.aiEconomy = "balanced";
    f.aiMilitary = military;
    return f;
}

// Owner and creator start out the same. The settlement's own creator stays empty, so the
// faction_creator line falls back to the one set here. Level and population also stay at their
// defaults, which York shows as "level village" and "population 400".
Region region(const char* name, Colour colour, const char* owner)
{
    Region r;
    r.name = name;
    r.colour = colour;
    r.ownerFaction = owner;
    r.creatorFaction = owner;
    return r;
}

// Three listed factions (one without land or people) and one unlisted one whose region,
// character and diplomacy row must not appear; four pixels: three regions and the sea.
CampaignData smallModel()
{
    CampaignData d;
    // The position in this list is the faction's index in the standings and relationships
    // matrices: england 0, france 1, scotland 2, papal 3. Reordering it changes the meaning of
    // every set() call below.
    d.factions = {faction("england", Playability::Playable, "smith"), faction("france", Playability::Playable, "napoleon"),
                  faction("scotland", Playability::Nonplayable, "smith"), faction("papal", Playability::NotListed, "smith")};
    Faction& england = d.factions[0];
    england.denari = 1000;
    england.denariKingsPurse = 500;
    england.familyTreeCount = 1;
    // The count goes with the names filled in: two names here give "relative
    // \tEdward,\tAnna,\tend", three for france give one more entry before the closing "end".
    england.familyTree[0].nameCount = 2;
    england.familyTree[0].names[0] = "Edward";
    england.familyTree[0].names[1] = "Anna";
    Faction& france = d.factions[1];
    france.denari = 2000;
    france.undiscovered = 1;
    // The value picks the keyword: 2 is written as dead_until_emerged, while scotland's 1 below is
    // written as dead_until_resurrected.
    france.deadUntil = 2;
    france.reEmergent = 1;
    france.familyTreeCount = 1;
    france.familyTree[0].nameCount = 3;
    france.familyTree[0].names = {"Louis", "Marie", "Henri"};
    d.factions[2].denari = -50;
    d.factions[2].deadUntil = 1;

    // Paris belongs to the unlisted papal faction, so its settlement block is left out, yet the
    // region still gets its heading in the resources section.
    d.regions = {region("London", londonColour, "england"), region("Paris", parisColour, "papal"),
                 region("York", yorkColour, "scotland")};
    d.regions[0].settlement.isCastle = 1;
    d.regions[0].settlement.level = std::int8_t(SettlementLevel::City);
    d.regions[0].settlement.population = 2000;
    // A tab separates buildings and a space separates the words inside one, so this string yields
    // two building blocks: "core_building wooden_pallisade" and "market corn_exchange".
    d.regions[0].settlement.buildings = "core_building wooden_pallisade\tmarket corn_exchange";
    d.regions[1].settlement.level = 9; // unlisted owner: never written, so never a problem

    d.layers[LayerIndex::Regions] = platform::Image(4, 1);
    d.layers[LayerIndex::Regions].setPixel(0, 0, pixelFromColour(londonColour));
    d.layers[LayerIndex::Regions].setPixel(1, 0, pixelFromColour(parisColour));
    d.layers[LayerIndex::Regions].setPixel(2, 0, pixelFromColour(yorkColour));
    // This colour belongs to none of the three regions, so the iron placed at 3, 0 has no region
    // to be listed under.
    d.layers[LayerIndex::Regions].setPixel(3, 0, pixelFromColour(colourFromRgb(41, 140, 233)));
    // Deliberately out of region order: the output must group by region (wine, grain, silver)
    // whatever the order here. The gold at 7, 7 lies outside the 4 by 1 map.
    d.resources = {{3, 0, "iron"}, {2, 0, "silver"}, {0, 0, "wine"}, {7, 7, "gold"}, {1, 0, "grain"}};

    Character edward;
    edward.name = "Edward";
    edward.faction = "england";
    edward.type = std::int8_t(CharacterType::General);
    edward.isMale = 1;
    // Rank is worded differently by kind of line: 1 is "leader" for Edward but "current_leader"
    // for Harold's record, and Malcolm's 2 is "heir".
    edward.rank = 1;
    edward.age = 40;
    edward.x = 0;
    edward.y = 0;
    edward.traits = "GoodCommander 2";
    edward.unitCount = 2;
    // The numbers after the name are experience, armour and weapon level in that order; 1, 2, 3
    // differ so that a swapped pair would show in the output.
    edward.army[0] = {unit39, 1, 2, 3};
    edward.army[1] = {unit40, 0, 0, 0};
    Character anna;
    anna.name = "Anna";
    anna.faction = "england";
    // A record is written as a character_record line with neither position nor army, after the
    // faction's full characters.
    anna.isRecord = 1;
    anna.age = 30;
    // For a record, -1 is written as "alive", while Harold's 5 becomes "dead 5".
    anna.status = -1;
    Character harold;
    harold.name = "Harold";
    harold.faction = "england";
    harold.isRecord = 1;
    harold.isMale = 1;
    harold.age = 60;
    harold.status = 5;
    harold.rank = 1;
    Character malcolm;
    malcolm.name = "Malcolm";
    malcolm.faction = "scotland";
    malcolm.type = std::int8_t(CharacterType::Diplomat);
    malcolm.isMale = 1;
    malcolm.rank = 2;
    malcolm.age = 20;
    malcolm.x = -3;
    malcolm.y = 12;
    malcolm.ancillaries = "scribe";
    Character pope;
    pope.name = "Pope";
    pope.faction = "papal";
    // Anna comes before Edward here but after him in the file, which shows that records are held
    // back until the full characters are written. Malcolm's index 3 is relied on by a later test.
    d.characters = {anna, edward, pope, malcolm, harold};

    d.options.startYear = 1080;
    d.options.startSeason = "summer";
    d.options.endYear = 1300;
    d.options.endSeason = "winter";
    d.options.timescale = 2.0f;
    d.options.brigandSpawnValue = 10;
    d.options.pirateSpawnValue = 20;
    d.options.script = "campaign_script.txt";

    // One row and column per faction, in the order of d.factions; set() takes the row's faction
    // first, then the one it is about.
    d.standings.resize(4);
    d.relationships.resize(4);
    // Standings are stored in hundredths, so 50 is written as 0.50. France and scotland share that
    // value and must be joined on one line, even though the -100 for papal is set between them.
    d.standings.set(0, 1, 50);
    d.standings.set(0, 3, -100);
    d.standings.set(0, 2, 50);
    d.standings.set(3, 0, 100); // papal's own row is not written
    // The sign picks the wording: -1 gives at_war_with and 1 gives allied_to. The alliance is set
    // second but expected first.
    d.relationships.set(0, 2, -1);
    d.relationships.set(0, 1, 1);
    d.relationships.set(3, 0, 1);
    return d;
}

TEST(EncodeCampaignFile, WritesTheSmallModelByteForByte)
{
    // Whole-file comparison: trailing spaces, tabs and blank lines all count, such as the space
    // that ends the character, traits and ancillaries-free lines, so entries here must not be
    // tidied.
    const std::string expected = crlf({
        "; Campaign file, generated by Varnholt",
        "",
        "campaign\t\timperial_campaign",
        "playable",
        "\tengland",
        "\tfrance",
        "end",
        "unlockable",
        "end",
        "nonplayable",
        "\tscotland",
        "end",
        "",
        "start_date\t1080 summer",
        "end_date\t1300 winter",
        "timescale\t2.00",
        "",
        "", // the empty header-lines list still writes its one line
        "brigand_spawn_value 10",
        "pirate_spawn_value 20",
        "",
        banner,
        "; >>>> start of resources section <<<<",
        // Paris's grain comes in region order; iron in the sea and gold off the map are gone.
        "",
        ";London",
        "resource\twine,\t0,\t0",
        "",
        ";Paris",
        "resource\tgrain,\t1,\t0",
        "",
        ";York",
        "resource\tsilver,\t2,\t0",
        "",
        banner,
        "; >>>> start of factions section <<<<",
        "",
        "faction\tengland, balanced smith",
        "ai_label\t\tcatholic",
        "denari\t1000",
        "denari_kings_purse\t500",
        "settlement castle",
        "{",
        "\tlevel city",
        "\tregion London",
        "",
        "\tyear_founded 0",
        "\tpopulation 2000",
        "\tplan_set default_set",
        "\tfaction_creator england",
        "\tbuilding",
        "\t{",
        "\t\ttype core_building wooden_pallisade",
        "\t}",
        "\tbuilding",
        "\t{",
        "\t\ttype market corn_exchange",
        "\t}",
        "}",
        "",
        "character\tEdward, general, male, leader, age 40, x 0, y 0 ",
        "traits GoodCommander 2 ",
        "army",
        "unit\t\t" + unit39 + "\texp 1 armour 2 weapon_lvl 3",
        "unit\t\t" + unit40 + "exp 0 armour 0 weapon_lvl 0",
        "",
        "character_record\t\tAnna, \tfemale, age 30, alive, never_a_leader",
        "character_record\t\tHarold, \tmale, age 60, dead 5, current_leader",
        "",
        "relative \tEdward,\tAnna,\tend",
        // france: no land, no characters, its flags in their order and its family tree.
        "",
        "faction\tfrance, balanced napoleon",
        "ai_label\t\tcatholic",
        "undiscovered",
        "dead_until_emerged",
        "re_emergent",
        "denari\t2000",
        "denari_kings_purse\t0",
        "",
        "relative \tLouis,\tMarie,\tHenri,\tend",
        "",
        "faction\tscotland, balanced smith",
        "ai_label\t\tcatholic",
        "dead_until_resurrected",
        "denari\t-50",
        "denari_kings_purse\t0",
        "settlement",
        "{",
        "\tlevel village",
        "\tregion York",
        "",
        "\tyear_founded 0",
        "\tpopulation 400",
        "\tplan_set default_set",
        "\tfaction_creator scotland",
        "}",
        "",
        "character\tMalcolm, diplomat, male, heir, age 20, x -3, y 12 ",
        "ancillaries scribe",
        "",
        "",
        "",
        banner,
        "; >>>> start of diplomacy section <<<<",
        "",
        "faction_standings\tengland,\t\t0.50\tfrance, scotland",
        "faction_standings\tengland,\t\t-1.00\tpapal",
        "",
        "faction_relationships \tengland, allied_to \tfrance",
        "faction_relationships \tengland, at_war_with \tscotland",
        "",
        banner,
        "; >>>> start of regions section <<<<",
        "",
        "script",
        "campaign_script.txt",
    });
    const CampaignData data = smallModel();
    // Passes although Paris holds level 9, because that settlement belongs to an unlisted faction.
    EXPECT_EQ(campaignFileProblem(data), std::nullopt);
    EXPECT_EQ(encodeCampaignFile(data), expected);
}

TEST(EncodeCampaignFile, HeaderOptionsAndNumbersAsTheGameReadsThem)
{
    CampaignData data = smallModel();
    // The tab splits this into two header lines. They take the place of the single blank line that
    // an empty list leaves before brigand_spawn_value.
    data.options.otherHeaderLines = "show_date_as_turns\tmarian_reforms_disabled";
    // The small model's default writes no such line, as the byte-for-byte test shows; a 0 makes it
    // appear after the pirate value.
    data.options.freeUpkeepForts = 0;
    data.options.timescale = 0.5f;
    data.options.script.clear();
    std::string text = encodeCampaignFile(data);
    EXPECT_NE(text.find("timescale\t0.50\r\n\r\nshow_date_as_turns\r\nmarian_reforms_disabled\r\nbrigand_spawn_value 10\r\n"
                        "pirate_spawn_value 20\r\nfree_upkeep_forts 0\r\n"),
              std::string::npos);
    // Without a script the file ends on the regions banner's title.
    EXPECT_TRUE(text.ends_with("; >>>> start of regions section <<<<\r\n"));
    // Both the keyword and the file name contain "script", so one search rules out either being
    // left behind.
    EXPECT_EQ(text.find("script"), std::string::npos);

    // Standings of every sign and size; a faction name of 24 or more characters gets no tab.
    struct Case {
        std::int8_t stored;
        const char* written;
    } cases[] = {{-50, "-0.50"}, {7, "0.07"}, {127, "1.27"}, {-128, "-1.28"}, {100, "1.00"}};
    // Every pass overwrites the same cell, france towards england. The last case leaves 100 there,
    // which is why the renamed faction below is expected with 1.00.
    for (const Case& c : cases) {
        data.standings.resize(4);
        data.standings.set(1, 0, c.stored);
        text = encodeCampaignFile(data);
        // The tabs line the values up at eight-column stops: "france," is 7 characters and takes
        // three tabs to reach column 24, while "england," is 8 and takes two.
        EXPECT_NE(text.find("faction_standings\tfrance,\t\t\t" + std::string(c.written) + "\tengland\r\n"),
                  std::string::npos)
            << c.written;
    }
    data.factions[1].name = std::string(24, 'f');
    text = encodeCampaignFile(data);
    EXPECT_NE(text.find("faction_standings\t" + std::string(24, 'f') + ",1.00\tengland\r\n"), std::string::npos);
}

TEST(EncodeCampaignFile, PutsBackExtraFieldsUnknownTypesAndTheRegionsSection)
{
    CampaignData data = smallModel();
    // This reference points into data.characters, which the push_back calls below may reallocate,
    // so it must not be used after them; the copies are taken first.
    Character& malcolm = data.characters[3];
    malcolm.extraFields = "portrait mp_malcolm, label malcolm";
    Character bishop = malcolm;
    bishop.name = "Bishop";
    bishop.faction = "slave";
    bishop.subFaction = "scotland";
    // With an unknown type, the text before the tab in extraFields is written where the type word
    // goes, and the text after it goes behind the coordinates.
    bishop.type = unknownCharacterType;
    bishop.extraFields = "bishop\tbattle_model x";
    // Rank 0 adds no leader or heir word between the sex and the age.
    bishop.rank = 0;
    bishop.ancillaries.clear();
    Character monk = bishop;
    monk.name = "Monk";
    // Nothing follows the tab, so the line must end after "y 12" without a dangling comma.
    monk.extraFields = "monk\t";
    // The matrices keep their four rows: a faction past them reads 0 and adds no line.
    data.factions.push_back(faction("slave", Playability::Nonplayable, "smith"));
    data.characters.push_back(bishop);
    data.characters.push_back(monk);
    data.options.regionsSection = {"region London", "religions { catholic 100 }", "region York"};
    data.regions[0].settlement.creatorFaction = "france"; // York's stays empty: its region's is written

    const std::string text = encodeCampaignFile(data);
    EXPECT_NE(text.find("\tregion London\r\n\r\n\tyear_founded 0\r\n\tpopulation 2000\r\n\tplan_set default_set\r\n"
                        "\tfaction_creator france\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tplan_set default_set\r\n\tfaction_creator scotland\r\n"), std::string::npos);
    EXPECT_NE(text.find("character\tMalcolm, diplomat, male, heir, age 20, x -3, y 12, portrait mp_malcolm, label "
                        "malcolm \r\n"),
              std::string::npos);
    EXPECT_NE(text.find("character\tsub_faction scotland, Bishop, bishop, male, age 20, x -3, y 12, battle_model x \r\n"),
              std::string::npos);
    EXPECT_NE(text.find("character\tsub_faction scotland, Monk, monk, male, age 20, x -3, y 12 \r\n"), std::string::npos);
    EXPECT_NE(text.find("; >>>> start of regions section <<<<\r\nregion London\r\nreligions { catholic 100 }\r\n"
                        "region York\r\n\r\nscript\r\ncampaign_script.txt\r\n"),
              std::string::npos);

    // What the reader kept comes back the same from what was written.
    CampaignData again;
    again.factions = data.factions;
    again.regions = data.regions;
    // Five rows this time, one for each faction including slave, whereas data still has four.
    again.standings.resize(data.factions.size());
    again.relationships.resize(data.factions.size());
    RecordingReport report;
    ASSERT_EQ(parseCampaignFile(again, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, report),
              std::nullopt);
    EXPECT_EQ(again.options.regionsSection, data.options.regionsSection);
    // Seven characters in the model minus Pope. They come back in file order: Edward, Anna and
    // Harold, then Malcolm, Bishop and Monk, so Malcolm lands on index 3 in both lists.
    ASSERT_EQ(again.characters.size(), 6u); // the unlisted faction's character is not written
    EXPECT_EQ(again.characters[3], data.characters[3]);
    EXPECT_EQ(again.characters[4], bishop);
    EXPECT_EQ(again.characters[5], monk);
    EXPECT_EQ(again.regions[0].settlement.creatorFaction, "france");
}

TEST(WriteCampaignFile, ABadLevelIsFoundBeforeAnythingIsWritten)
{
    TempDir dir;
    ResolvedFiles files;
    files[std::size_t(GameFile::DescrStrat)] = (dir.path / "descr_strat.txt").string();
    const std::string old = "old file\r\n";
    // The old content gives the failing writes below something to destroy: a refused write must
    // leave these bytes as they were.
    ASSERT_TRUE(platform::writeFileAtomically(files[std::size_t(GameFile::DescrStrat)],
                                              {reinterpret_cast<const std::uint8_t*>(old.data()), old.size()}));

    for (const std::int8_t level : {std::int8_t(6), std::int8_t(-1), std::int8_t(127)}) {
        CampaignData data = smallModel();
        // York's owner, scotland, is a listed faction, so its level is checked, unlike the 9 that
        // Paris carries unnoticed.
        data.regions[2].settlement.level = level;
        EXPECT_EQ(campaignFileProblem(data),
                  "Valeur de niveau de communauté incorrect : " + std::to_string(int(level)) + " !");
        EXPECT_FALSE(writeCampaignFile(data, files));
        const auto bytes = platform::readWholeFile(files[std::size_t(GameFile::DescrStrat)]);
        ASSERT_TRUE(bytes);
        // The cast makes the failure message show a number; streamed as it is, std::int8_t prints
        // as a character.
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), old) << int(level);
    }

    const CampaignData data = smallModel();
    ASSERT_TRUE(writeCampaignFile(data, files));
    const auto bytes = platform::readWholeFile(files[std::size_t(GameFile::DescrStrat)]);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), encodeCampaignFile(data));
    // Counts the folder's entries: only descr_strat.txt may remain after the successful write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1); // no temporary left

    // The parent folder does not exist, so the write must report failure rather than create it.
    files[std::size_t(GameFile::DescrStrat)] = (dir.path / "missing" / "descr_strat.txt").string();
    EXPECT_FALSE(writeCampaignFile(data, files));
}

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
TEST(WriteCampaignFile, TheExampleCampaignComesBackTheSame)
{
    TempDir dir;
    std::string failed;
    ASSERT_TRUE(assets::writeExampleMod(dir.path, assets::ModSize::Small, failed)) << failed;
    const GameFilesCheck check = checkGameFiles(dir.path.string() + "/");
    ASSERT_TRUE(check.ok()) << check.missing;

    CampaignData first;
    RecordingReport report;
    // The text after << is evaluated only when the assertion fails, so front() is not called on an
    // empty list after a successful load.
    ASSERT_TRUE(runLoading(first, check.paths, report)) << report.fatals.front();
    ASSERT_EQ(campaignFileProblem(first), std::nullopt);
    const std::string written = encodeCampaignFile(first);
    // These three bytes are the UTF-8 byte order mark, which the written text must not begin with.
    EXPECT_FALSE(written.starts_with("\xEF\xBB\xBF"));
    // Writes over the very file the first load read, since both use check.paths; the second load
    // therefore reads the writer's output.
    ASSERT_TRUE(writeCampaignFile(first, check.paths));

    CampaignData second;
    ASSERT_TRUE(runLoading(second, check.paths, report)) << report.fatals.front();
    // The same report served both loads, so a warning from either one fails here.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    EXPECT_EQ(second.factions, first.factions);
    EXPECT_EQ(second.regions, first.regions);
    EXPECT_EQ(second.characters, first.characters);
    EXPECT_EQ(second.resources, first.resources);
    EXPECT_EQ(second.options, first.options);
    EXPECT_EQ(second.standings, first.standings);
    EXPECT_EQ(second.relationships, first.relationships);
    EXPECT_EQ(dumpCampaign(second), dumpCampaign(first));
    // Encoding the reloaded campaign must give the same text again, so repeated saving and loading
    // does not drift.
    EXPECT_EQ(encodeCampaignFile(second), written);
}
#endif

} // namespace
} // namespace campaign
