// descr_strat.txt: a modder's file read whole, the section machine's edge cases, fatal limits, the example mod.
#include "campaign/campaign_file.h"
#include "platform/testing/temp_folder.h"
#include "campaign/campaign_writer.h"
#include "campaign/testing/recording_report.h"

#include "campaign/faction_files.h"
#include "campaign/regions_file.h"
#include "campaign/religions_file.h"

#include <gtest/gtest.h>

// The example campaign comes from the asset generator, which the logic-only tree does not build.
#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
#include "assets/example_mod.h"
#endif

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace campaign {
namespace {

namespace fs = std::filesystem;

using testing::RecordingReport;

// Four factions and three regions, as the earlier readers would leave them.
CampaignData model()
{
    // Gives the tests a fresh copy by value, so a case that changes the model cannot affect the
    // next one.
    CampaignData data;
    // The order fixes the indices used as bare numbers in the checks: england 0, france 1,
    // scotland 2, slave 3. Byzantium is left out on purpose of this list, so the texts below can
    // use it as a faction the model does not know.
    for (const char* name : {"england", "france", "scotland", "slave"}) {
        Faction f;
        f.name = name;
        // The display name differs from the key so that a check can tell which one a message
        // quotes: the family tree errors expect 'Royaume england', the army size error plain
        // england.
        f.displayName = std::string("Royaume ") + name;
        data.factions.push_back(f);
    }
    // London is region 0, Paris 1 and York 2. Only the name is filled in, so a settlement that no
    // block touches shows its default values, such as a population of 400.
    for (const char* name : {"London_Province", "Paris_Province", "York_Province"}) {
        Region r;
        r.name = name;
        data.regions.push_back(r);
    }
    // Both tables are indexed by faction position, so they are sized after the factions are in.
    // With four factions the valid indices run from 0 to 3.
    data.standings.resize(data.factions.size());
    data.relationships.resize(data.factions.size());
    return data;
}

// Returns nullopt when the text was read to its end and the fatal message otherwise; warnings go
// to the report and do not change the result. The model is changed in place.
std::optional<std::string> parse(CampaignData& data, std::string_view text, LoadingReport& report)
{
    // The text is passed as a pointer and a length, so a zero byte inside it reaches the parser
    // instead of cutting it short.
    return parseCampaignFile(data, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, report);
}

// Everything a test needs before the faction blocks.
const std::string head = "playable\nengland\nend\nunlockable\nend\nnonplayable\nend\n"
                         "start_date 1080 summer\nend_date 1300 winter\ntimescale 2.0\n"
                         "brigand_spawn_value 10\npirate_spawn_value 20\n";

// The optional is dereferenced without a check, so the name has to be one of the model's own
// factions; asking for byzantium here would be undefined behaviour.
std::size_t index(const CampaignData& d, const char* faction) { return *indexOfName(d.factions, faction); }

// The path as the messages print it, relative and with backslashes, whatever folder the file was
// really read from. Expected warnings are built from it and must match to the character.
const std::string stratFile = "data\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt";

// A campaign file as modders leave them: tabs, trailing spaces, comments, CRLF, blank lines.
constexpr std::string_view richFile =
    "; Custom campaign by a modder \r\n"
    "campaign\t\timperial_campaign\r\n"
    "playable\r\n"
    "\tengland  \r\n"
    "\tfrance\t; our favourite\r\n"
    "end\r\n"
    "unlockable\r\n"
    "\tscotland\r\n"
    "end\r\n"
    "nonplayable\r\n"
    "\tslave\r\n"
    "\tbyzantium\r\n"
    "end\r\n"
    "\r\n"
    "start_date\t1080 summer\r\n"
    "end_date\t1300 winter\r\n"
    "timescale\t\t2.00\r\n"
    "\r\n"
    "marian_reforms_disabled\r\n"
    "rebelling_characters_active \r\n"
    "brigand_spawn_value 10\r\n"
    "pirate_spawn_value 28\r\n"
    "\r\n"
    "free_upkeep_forts 4\r\n"
    "\r\n"
    "; >>>> start of resources <<<<\r\n"
    "resource\twine,\t\t12,\t34\r\n"
    "resource\tiron, 56, 78 ; in the hills\r\n"
    "\r\n"
    "; >>>> start of factions section <<<<\r\n"
    "faction\tengland, comfortable caesar\r\n"
    "ai_label\t\tcatholic\r\n"
    "dead_until_resurrected\r\n"
    "denari\t10000\r\n"
    "denari_kings_purse\t4000\r\n"
    "settlement castle\r\n"
    "{\r\n"
    "\tlevel large_town\r\n"
    "\tregion London_Province\r\n"
    "\r\n"
    "\tyear_founded 0\r\n"
    "\tpopulation 4500\r\n"
    "\tplan_set default_set\r\n"
    "\tfaction_creator england\r\n"
    "\tbuilding\r\n"
    "\t{\r\n"
    "\t\ttype core_building wooden_pallisade\r\n"
    "\t}\r\n"
    "\tbuilding\r\n"
    "\t{\r\n"
    "\t\ttype farms farms \r\n"
    "\t}\r\n"
    "}\r\n"
    "\r\n"
    "character\tWilliam, named character, male, leader, age 47, x 89, y 162, portrait william, label eng_leader\r\n"
    "\t; the chronicles give him these\r\n"
    "traits LoyaltyStarter 1 , GoodCommander 2\r\n"
    "ancillaries chronicler\r\n"
    "army\r\n"
    "unit\t\tNE Bodyguard\t\t\t\texp 1 armour 2 weapon_lvl 3\r\n"
    "unit\t\tPeasants\t\t\t\texp 0 armour 0 weapon_lvl 0\r\n"
    "\r\n"
    "character\tRobert, named character, male, heir, age 22, x 90, y 160\r\n"
    "\r\n"
    "character_record\tMatilda, female, age 40, alive, never_a_leader\r\n"
    "character_record\tEdward, male, age 70, dead 1066, current_leader\r\n"
    "\r\n"
    "relative \tWilliam,\tMatilda,\tRobert,\tend\r\n"
    "\r\n"
    "faction\tslave, balanced smith\r\n"
    "undiscovered\r\n"
    "re_emergent\r\n"
    "settlement\r\n"
    "{\r\n"
    "\tlevel city\r\n"
    "\tregion Paris_Province\r\n"
    "\tpopulation 9000\r\n"
    "}\r\n"
    "character\tsub_faction france, Brigand, general, male, age 30, x 5, y 6\r\n"
    "\r\n"
    "; >>>> start of diplomacy section <<<<\r\n"
    "faction_standings\tengland,\t0.25\tfrance, scotland\r\n"
    "faction_relationships\tscotland, at_war_with\tengland, byzantium\r\n"
    "\r\n"
    "; >>>> start of regions section <<<<\r\n"
    "region\tLondon_Province\r\n"
    "\tfarming_level 2 \r\n"
    "\tfamine_threat 0\r\n"
    "fort 10, 20 wooden_fort culture northern_european\r\n"
    "\r\n"
    "script\r\n"
    "campaign_script.txt\r\n"
    "trailing words nobody reads\r\n";

// Reads the whole of richFile once and then checks the model section by section, in roughly the
// order of the file. The single parse means a mistake in an early section can show up as failures
// further down.
TEST(ParseCampaignFile, ReadsAModdersFileIntoTheModel)
{
    CampaignData data = model();
    RecordingReport report;
    ASSERT_EQ(parse(data, richFile, report), std::nullopt);
    EXPECT_EQ(report.warnings, std::vector<std::string>{"Le nombre 1066 de la ligne 66 du fichier " + stratFile +
                                                        " ne tient pas dans son champ : il sera lu comme 127."});

    const Faction& england = data.factions[0];
    // The number tells which list named the faction: 1 for playable, 2 for unlockable, 3 for
    // nonplayable. A faction found in no list keeps 0.
    EXPECT_EQ(england.playability, 1);
    EXPECT_EQ(data.factions[1].playability, 1);
    EXPECT_EQ(data.factions[2].playability, 2);
    EXPECT_EQ(data.factions[3].playability, 3);
    // The two words after the comma of the faction line are split at the space: "comfortable
    // caesar" gives the economy first and the military second.
    EXPECT_EQ(england.aiEconomy, "comfortable");
    EXPECT_EQ(england.aiMilitary, "caesar");
    EXPECT_EQ(england.aiLabel, "catholic");
    // The keyword stands alone on its line and has no value; its presence sets the flag to 1. The
    // undiscovered and re_emergent lines of slave work the same way.
    EXPECT_EQ(england.deadUntil, 1);
    EXPECT_EQ(england.denari, 10000);
    EXPECT_EQ(england.denariKingsPurse, 4000);
    EXPECT_EQ(data.factions[3].undiscovered, 1);
    EXPECT_EQ(data.factions[3].reEmergent, 1);
    EXPECT_EQ(data.factions[3].aiEconomy, "balanced");

    const CampaignOptions& o = data.options;
    EXPECT_EQ(o.startYear, 1080);
    EXPECT_EQ(o.startSeason, "summer");
    EXPECT_EQ(o.endYear, 1300);
    EXPECT_EQ(o.endSeason, "winter");
    EXPECT_FLOAT_EQ(o.timescale, 2.0f);
    // Header lines with no field of their own are kept in file order, joined by a tab. The space
    // that ends the second line in the file is cut before joining.
    EXPECT_EQ(o.otherHeaderLines, "marian_reforms_disabled\trebelling_characters_active");
    EXPECT_EQ(o.brigandSpawnValue, 10);
    EXPECT_EQ(o.pirateSpawnValue, 28);
    // This line stands after pirate_spawn_value, the last line of the header proper, and is still
    // read.
    EXPECT_EQ(o.freeUpkeepForts, 4);
    // The script is the line after the keyword. The words that follow it in the file must not be
    // added to it or replace it.
    EXPECT_EQ(o.script, "campaign_script.txt");
    // Lines of this section are stored as text, without their tabs and trailing spaces, and are
    // not interpreted. The fort line belongs to it just as the region line does.
    EXPECT_EQ(o.regionsSection, (std::vector<std::string>{"region London_Province", "farming_level 2",
                                                          "famine_threat 0",
                                                          "fort 10, 20 wooden_fort culture northern_european"}));

    // Coordinates come first in the struct but last in the file: "wine, 12, 34" becomes {12, 34,
    // "wine"}. The tabs after the commas and the comment behind iron leave no trace.
    EXPECT_EQ(data.resources, (std::vector<Resource>{{12, 34, "wine"}, {56, 78, "iron"}}));

    const Settlement& london = data.regions[0].settlement;
    // The region's owner is not written in the block itself; it is the faction whose block the
    // settlement stands in.
    EXPECT_EQ(data.regions[0].ownerFaction, "england");
    EXPECT_EQ(london.isCastle, 1);
    EXPECT_EQ(london.level, std::int8_t(SettlementLevel::LargeTown));
    EXPECT_EQ(london.population, 4500);
    // Each type line adds one entry without the word type, and a tab separates the entries because
    // an entry holds spaces itself. The inner braces of a building must not end the settlement
    // block.
    EXPECT_EQ(london.buildings, "core_building wooden_pallisade\tfarms farms");
    EXPECT_EQ(data.regions[1].ownerFaction, "slave");
    EXPECT_EQ(data.regions[1].settlement.isCastle, 0);
    EXPECT_EQ(data.regions[1].settlement.level, std::int8_t(SettlementLevel::City));
    EXPECT_EQ(data.regions[1].settlement.population, 9000);
    // York has no settlement block, so it keeps an empty owner and the default population of 400.
    EXPECT_EQ(data.regions[2].ownerFaction, "");
    EXPECT_EQ(data.regions[2].settlement.population, 400);

    // Characters and character_record lines share one list in file order: William, Robert,
    // Matilda, Edward, Brigand. The checks below rely on these positions.
    ASSERT_EQ(data.characters.size(), 5u);
    // Built field by field and compared as a whole, so a field left at its default here must also
    // be at its default after parsing. This catches a value that strays into the wrong field,
    // which separate checks could miss.
    Character william;
    william.name = "William";
    william.faction = "england";
    william.isMale = 1;
    william.rank = 1;
    william.age = 47;
    william.x = 89;
    william.y = 162;
    // What follows the y coordinate is kept as one text with its comma, ready to be written back.
    william.extraFields = "portrait william, label eng_leader";
    // The spaces around the comma stay as the modder typed them. The comment line between the
    // character and its traits does not detach the traits from William.
    william.traits = "LoyaltyStarter 1 , GoodCommander 2";
    william.ancillaries = "chronicler";
    // The count comes from the unit lines; the army line before them adds nothing to it.
    william.unitCount = 2;
    william.army[0] = {"NE Bodyguard", 1, 2, 3};
    william.army[1] = {"Peasants", 0, 0, 0};
    EXPECT_EQ(data.characters[0], william);
    EXPECT_EQ(data.characters[1].rank, 2);
    EXPECT_EQ(data.characters[1].age, 22);
    EXPECT_EQ(data.characters[1].extraFields, "");

    const Character& matilda = data.characters[2];
    EXPECT_EQ(matilda.isRecord, 1);
    EXPECT_EQ(matilda.isMale, 0);
    EXPECT_EQ(matilda.age, 40);
    // "alive" is held as -1, while a dead relative holds the number written after "dead". The two
    // cases share one signed byte.
    EXPECT_EQ(matilda.status, -1);
    // never_a_leader gives 0, the same rank as a character with no rank word, and current_leader
    // gives 1, the same as leader.
    EXPECT_EQ(matilda.rank, 0);
    const Character& edward = data.characters[3];
    EXPECT_EQ(edward.status, std::int8_t(127)) << "1066 does not fit the byte and stops at its top";
    EXPECT_EQ(edward.rank, 1);

    const Character& brigand = data.characters[4];
    // The sub_faction field comes before the name and has to be taken off first, or "sub_faction
    // france" would be read as the name. The owner stays the faction of the block, slave; france
    // goes to its own field.
    EXPECT_EQ(brigand.faction, "slave");
    EXPECT_EQ(brigand.subFaction, "france");
    EXPECT_EQ(brigand.name, "Brigand");
    EXPECT_EQ(brigand.type, std::int8_t(CharacterType::General));
    EXPECT_EQ(brigand.age, 30);
    EXPECT_EQ(brigand.x, 5);
    EXPECT_EQ(brigand.y, 6);

    ASSERT_EQ(england.familyTreeCount, 1);
    // The closing word "end" of the relative line marks its end and is not counted as a name.
    EXPECT_EQ(england.familyTree[0].nameCount, 3);
    EXPECT_EQ(england.familyTree[0].names[0], "William");
    EXPECT_EQ(england.familyTree[0].names[2], "Robert");

    // Standings are held as hundredths in whole numbers, so 0.25 becomes 25. The value is set in
    // both directions, here for england with france and with scotland.
    EXPECT_EQ(data.standings.get(0, 1), 25);
    EXPECT_EQ(data.standings.get(2, 0), 25);
    // Two factions named on the same line get a standing with england but none with each other.
    EXPECT_EQ(data.standings.get(1, 2), 0);
    // War is held as -1 and is mirrored like a standing. The unknown byzantium at the end of the
    // line is skipped without spoiling the entry before it.
    EXPECT_EQ(data.relationships.get(0, 2), -1);
    EXPECT_EQ(data.relationships.get(2, 0), -1);
}

// Each case is `head` (unless it brings its own) followed by its text; the check reads the model.
struct Case {
    // Shown by SCOPED_TRACE when a check fails, so it should state the rule the case is there for.
    const char* what;
    std::string text;
    // Returns void so that a check may use the ASSERT macros, which leave by a bare return. Such a
    // return ends the check alone; the loop goes on with the next case.
    std::function<void(const CampaignData&, const RecordingReport&)> check;
};

TEST(ParseCampaignFile, EdgeCases)
{
    using namespace std::string_literals;
    // The first text needs the s suffix: as a plain literal it would end at its zero byte, and the
    // lines after it would be lost.
    const Case cases[] = {
        {"a byte-order mark, a lone CR and a zero byte are read as readCleanLine reads them",
         "\xEF\xBB\xBFplayable\rengland\0france\r\nend\nend\nend\ntimescale 1\npirate_spawn_value 1\n"s,
         [](const CampaignData& d, const RecordingReport&) {
             // Both names are found only if the mark before "playable" is dropped and the lone CR
             // and the zero byte each end a line, giving "england" and "france" apart.
             EXPECT_EQ(d.factions[0].playability, 1);
             EXPECT_EQ(d.factions[1].playability, 1);
         }},
        {"a name counts only in its own list",
         "playable\nend\nunlockable\nengland\nend\nnonplayable\nunlockable\nfrance\nend\nplayable\nscotland\n"
         "timescale 1\npirate_spawn_value 1\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The lists are told apart by their position and closed by "end", so england, in the
             // second list, gets 2. A heading met out of its turn does not open its list again.
             EXPECT_EQ(d.factions[0].playability, 2);
             EXPECT_EQ(d.factions[1].playability, 0) << "named after unlockable in the third list";
             EXPECT_EQ(d.factions[2].playability, 0) << "after the lists";
         }},
        {"two resources on one position: the second is dropped with a warning",
         head + "resource wine, 3, 4\nresource iron ,3,4\nresource gold, 4, 3\n",
         [](const CampaignData& d, const RecordingReport& r) {
             // Gold at 4, 3 stays because the position is compared as an ordered pair, x then y.
             // The first resource on a position wins, whatever the names are.
             EXPECT_EQ(d.resources, (std::vector<Resource>{{3, 4, "wine"}, {4, 3, "gold"}}));
             EXPECT_EQ(r.warnings, std::vector<std::string>{"La ressource iron aux coordonnées 3, 4 sera ignorée."});
         }},
        {"the level has to come before the region",
         head + "faction england, a b\nsettlement\n{\nlevel city\nregion London_Province\n}\n"
                "settlement\n{\nregion York_Province\nlevel huge_city\n}\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The level is applied at the moment the region line is read. London's block has
             // "level city" before it and gets City.
             EXPECT_EQ(d.regions[0].settlement.level, std::int8_t(SettlementLevel::City));
             EXPECT_EQ(d.regions[0].ownerFaction, "england");
             // York's "level huge_city" comes after its region line and does not reach it; York
             // gets City, carried over from London's block.
             EXPECT_EQ(d.regions[2].settlement.level, std::int8_t(SettlementLevel::City))
                 << "no level of its own before its region line: the one read last";
         }},
        {"a settlement keeps its own faction_creator; a block without one leaves it to the region's",
         head + "faction england, a b\nsettlement\n{\nlevel city\nregion London_Province\nfaction_creator\tfrance\n}\n"
                "settlement\n{\nregion York_Province\n}\n",
         [](const CampaignData& d, const RecordingReport&) {
             // Two fields bear the same name, one in the settlement and one in the region. This
             // file may fill the first and must leave the second alone.
             EXPECT_EQ(d.regions[0].settlement.creatorFaction, "france");
             EXPECT_EQ(d.regions[0].creatorFaction, "") << "the region's own creator is descr_regions.txt's";
             EXPECT_EQ(d.regions[2].settlement.creatorFaction, "");
         }},
        {"a block without a level line takes the level read last; the first block starts as a village",
         head + "faction england, a b\nsettlement\n{\nregion Paris_Province\n}\n"
                "settlement\n{\nlevel large_city\nregion London_Province\n}\nsettlement castle\n{\nregion York_Province\n}\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The level outlives the block that set it. Paris comes first and finds the starting
             // value, Village; London sets LargeCity; York, without a level line, inherits it.
             EXPECT_EQ(d.regions[1].settlement.level, std::int8_t(SettlementLevel::Village));
             EXPECT_EQ(d.regions[0].settlement.level, std::int8_t(SettlementLevel::LargeCity));
             EXPECT_EQ(d.regions[2].settlement.level, std::int8_t(SettlementLevel::LargeCity));
         }},
        {"an unknown faction's block goes to no faction, with a warning; faction_creator starts no block",
         head + "faction england, a b\ndenari 5\nfaction_creator england\nai_label english\n"
                "faction scotlandx, c d\ndenari 7\nai_label x\nsettlement\n{\nlevel city\nregion York_Province\n}\n"
                "character Bob, general, male, age 3, x 1, y 2\nrelative Bob, Ann, end\n"
                "faction\tfrance, e f\ndenari 9\n",
         [](const CampaignData& d, const RecordingReport& r) {
             // If "faction_creator england" were taken for a faction line, the label after it
             // would not reach england as it should. Its denari must also stay 5, not the 7 of the
             // unknown block.
             EXPECT_EQ(d.factions[0].denari, 5);
             EXPECT_EQ(d.factions[0].aiLabel, "english");
             EXPECT_EQ(d.factions[0].familyTreeCount, 0);
             // A level and region line inside an unknown faction's block must not give York an
             // owner, and the character and relative lines must not fall to england, the last
             // known faction.
             EXPECT_EQ(d.regions[2].ownerFaction, "");
             EXPECT_TRUE(d.characters.empty());
             // The next known faction line ends the skipping, also when a tab follows the keyword
             // instead of a space.
             EXPECT_EQ(d.factions[1].denari, 9);
             EXPECT_EQ(r.warnings, std::vector<std::string>{
                                       "La faction scotlandx de la ligne 17 du fichier "
                                       "data\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt est "
                                       "inconnue : son bloc sera ignoré."});
         }},
        {"settlement castle sets the flag, settlement alone clears it; an unknown faction takes no settlement",
         head + "faction england, a b\nfaction byzantium, c d\nsettlement castle\n{\nregion London_Province\n}\n"
                "faction france, a b\nsettlement\n{\nregion London_Province\npopulation 77\n}\n",
         [](const CampaignData& d, const RecordingReport&) {
             // London is named in two blocks. The castle flag comes from byzantium's block, and
             // france's plain settlement line has to clear it again.
             EXPECT_EQ(d.regions[0].settlement.isCastle, 0);
             EXPECT_EQ(d.regions[0].ownerFaction, "france");
             EXPECT_EQ(d.regions[0].settlement.population, 77);
             // england keeps "a" from its own line; the words "c d" of byzantium must not
             // overwrite the faction read before it.
             EXPECT_EQ(d.factions[0].aiEconomy, "a") << "an unknown faction line changes no faction";
         }},
        {"faction block lines before any known faction, and a block of an unknown region, are dropped",
         head + "faction byzantium, a b\ndenari 9\nai_label x\nsettlement\n{\nregion London_Province\n}\n"
                "character Bob, general, male, age 3, x 1, y 2\ntraits Brave 1\nrelative a, b, end\n\n"
                "faction england, a b\nsettlement\n{\nregion London_Province\n}\nsettlement\n{\nregion Nowhere\n"
                "population 5\ntype farms farms\n}\n",
         [](const CampaignData& d, const RecordingReport&) {
             // No known faction has been met when these lines come, so there is nowhere to put
             // them. Checking all four factions shows that they do not land in the first one by
             // default.
             for (const Faction& f : d.factions) {
                 EXPECT_EQ(f.denari, 0);
                 EXPECT_EQ(f.aiLabel, "");
                 EXPECT_EQ(f.familyTreeCount, 0);
             }
             EXPECT_TRUE(d.characters.empty());
             EXPECT_EQ(d.regions[0].ownerFaction, "england");
             // The block of Nowhere follows London's. Its population of 5 and its farms must be
             // dropped and not written into the region read last, so London keeps 400 and no
             // buildings.
             EXPECT_EQ(d.regions[0].settlement.population, 400);
             EXPECT_EQ(d.regions[0].settlement.buildings, "");
         }},
        {"a unit name holding the letters exp keeps them",
         head + "faction england, a b\ncharacter Bob, general, male, age 3, x 1, y 2\n"
                "unit Longbow expert exp 2 armour 1 weapon_lvl 3\nunit Sexpartite Guard\texp 4\nunit Levy\n",
         [](const CampaignData& d, const RecordingReport&) {
             const Character& c = d.characters.at(0);
             // An ASSERT because the three lines below read army entries that mean something only
             // if three units were read.
             ASSERT_EQ(c.unitCount, 3);
             // The name ends at the word exp that stands by itself, not at the first place the
             // letters occur: "Longbow expert exp 2" keeps "expert", and "Sexpartite Guard" is not
             // cut after its S.
             EXPECT_EQ(c.army[0], (ArmyUnit{"Longbow expert", 2, 1, 3}));
             EXPECT_EQ(c.army[1], (ArmyUnit{"Sexpartite Guard", 4, 0, 0}));
             // A unit line without numbers is valid: the rest of the line is the name and the
             // three values are 0.
             EXPECT_EQ(c.army[2], (ArmyUnit{"Levy", 0, 0, 0}));
         }},
        {"six commas give six names",
         head + "faction england, a b\nrelative Al, Bea, C1, C2, C3, C4, end\n",
         [](const CampaignData& d, const RecordingReport&) {
             ASSERT_EQ(d.factions[0].familyTreeCount, 1);
             const FamilyTreeLine& t = d.factions[0].familyTree[0];
             // Six is the largest number of names a line may hold. A seventh comma is a fatal
             // error, tested with the limits further down.
             EXPECT_EQ(t.nameCount, 6);
             EXPECT_EQ(t.names[5], "C4");
         }},
        {"one standing for three factions, and -0.5 held as -50",
         head + "faction_standings france, -0.5 england, scotland , slave, byzantium\n"
                "faction_standings byzantium, 1.0 england\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The spaces around the commas do not hide a name, and the unknown byzantium at the
             // end is skipped.
             for (const char* other : {"england", "scotland", "slave"}) {
                 EXPECT_EQ(d.standings.get(index(d, "france"), index(d, other)), -50) << other;
                 EXPECT_EQ(d.standings.get(index(d, other), index(d, "france")), -50) << other;
             }
             // England and scotland are both named by france's line but not set against each
             // other. The second line, whose subject byzantium is unknown, changes nothing either.
             EXPECT_EQ(d.standings.get(0, 2), 0);
         }},
        {"relationships set both cells; an unknown relation word is skipped",
         head + "faction_relationships england, allied_to scotland\nfaction_relationships scotland, allied_to england\n"
                "faction_relationships france, at_war_with england, slave\n"
                "faction_relationships slave, friends_with scotland\n",
         [](const CampaignData& d, const RecordingReport&) {
             // An alliance is 1, war is -1, and 0 means that no relation was read. One line may
             // name several factions, as france's does with england and slave.
             EXPECT_EQ(d.relationships.get(0, 2), 1);
             EXPECT_EQ(d.relationships.get(2, 0), 1);
             EXPECT_EQ(d.relationships.get(1, 0), -1);
             EXPECT_EQ(d.relationships.get(3, 1), -1);
             // "friends_with" is no relation the reader knows, so the pair stays at 0.
             EXPECT_EQ(d.relationships.get(3, 2), 0);
         }},
        {"a blank line ends a character block",
         head + "faction england, a b\ncharacter Bob, general, male, age 3, x 1, y 2\n \t \ntraits Brave 1\n"
                "unit Levy exp 1\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The line holds a space and a tab but counts as blank, so it closes the block. The
             // traits and the unit after it find no open character and are dropped.
             EXPECT_EQ(d.characters.at(0).traits, "");
             EXPECT_EQ(d.characters.at(0).unitCount, 0);
         }},
        {"a comment line inside a character block does not end it",
         head + "faction england, a b\ncharacter Bob, general, male, age 3, x 1, y 2\r\n\t; his army\r\n"
                "unit Levy exp 1\n;\ntraits Brave 1\n",
         [](const CampaignData& d, const RecordingReport&) {
             // A comment leaves nothing once it is stripped, yet it must not count as a blank
             // line, not even the bare semicolon between the unit and the traits.
             EXPECT_EQ(d.characters.at(0).traits, "Brave 1");
             EXPECT_EQ(d.characters.at(0).unitCount, 1);
         }},
        {"nothing is read after the line following script",
         head + "faction england, a b\n\nscript\n\n  character_record here.txt  ; the script\ndenari 5\n"
                "faction_standings england, 1 france\n",
         [](const CampaignData& d, const RecordingReport&) {
             // The blank line after the keyword is passed over, and the script is taken as a whole
             // without its indent and comment. It begins with the word character_record to show
             // that no keyword is looked for in it.
             EXPECT_EQ(d.options.script, "character_record here.txt");
             EXPECT_TRUE(d.characters.empty());
             // The denari and standings lines come after the script and must not be read, although
             // england is still the last known faction.
             EXPECT_EQ(d.factions[0].denari, 0);
             EXPECT_EQ(d.standings.get(0, 1), 0);
         }},
        {"a character block running into the script line keeps the script",
         head + "faction england, a b\ncharacter Bob, general, male, age 3, x 1, y 2\nscript\nmy_script.txt\n",
         [](const CampaignData& d, const RecordingReport&) { EXPECT_EQ(d.options.script, "my_script.txt"); }},
        {"an unknown character type keeps its word; fields past y are kept after it",
         head + "faction england, a b\ncharacter Bob, warlock, male, age 3, x 1, y 2, portrait bob ,label b\n"
                "character Ann, spy, female\n",
         [](const CampaignData& d, const RecordingReport&) {
             const Character& bob = d.characters.at(0);
             // The type gets a marker value while the word itself is kept, so "warlock" can be
             // recovered through characterTypeWord.
             EXPECT_EQ(bob.type, unknownCharacterType);
             EXPECT_EQ(characterTypeWord(bob), "warlock");
             // Fields after y are kept with the spacing of the file, the space before the comma
             // included.
             EXPECT_EQ(characterExtraFields(bob), "portrait bob ,label b");
             const Character& ann = d.characters.at(1);
             EXPECT_EQ(characterTypeWord(ann), "spy");
             EXPECT_EQ(characterExtraFields(ann), "");
             EXPECT_EQ(ann.age, 0) << "missing fields read as 0";
         }},
        {"out-of-range numbers stop at the field's limits",
         head + "faction england, a b\ncharacter Bob, general, male, age 300, x 1, y 2\n"
                "unit Levy exp -200 armour 9999999999 weapon_lvl 1\n"
                "faction_standings england, 7.5 france\nfaction_standings france, nan scotland\n",
         [](const CampaignData& d, const RecordingReport& r) {
             // Age, experience and armour are held in a signed byte. A value outside -128 to 127
             // stops at the nearer end and does not wrap round: 300 would otherwise turn into 44.
             EXPECT_EQ(d.characters.at(0).age, 127);
             EXPECT_EQ(d.characters.at(0).army[0], (ArmyUnit{"Levy", -128, 127, 1}));
             // 7.5 would be 750 hundredths and stops at 127. The warning gives the value in the
             // units of the file, so it says 1.27 and not 127.
             EXPECT_EQ(d.standings.get(0, 1), 127);
             // "nan" sets nothing, and the list of warnings below shows that it is not reported as
             // out of range either.
             EXPECT_EQ(d.standings.get(1, 2), 0);
             // Builds the warning from the number as the file spells it, not as it was converted:
             // 9999999999 does not even fit 32 bits and still has to appear with all its digits.
             const auto beyond = [](const char* number, int line, const char* readAs) {
                 return "Le nombre " + std::string(number) + " de la ligne " + std::to_string(line) + " du fichier " +
                        stratFile + " ne tient pas dans son champ : il sera lu comme " + readAs + ".";
             };
             EXPECT_EQ(r.warnings, (std::vector<std::string>{beyond("300", 14, "127"), beyond("-200", 15, "-128"),
                                                             beyond("9999999999", 15, "127"), beyond("7.5", 16, "1.27")}))
                 << "a nan is no number at all";
         }},
        {"regions section lines are kept in order up to the script",
         head + "faction_standings england, 0.1 france\nregion York_Province\nfaction_standings england, 0.2 scotland\n"
                "famine_threat 3\nscript\ns.txt\n",
         [](const CampaignData& d, const RecordingReport&) {
             EXPECT_EQ(d.options.regionsSection, (std::vector<std::string>{"region York_Province", "famine_threat 3"}));
             // A standings line inside the section is still read, as 20 hundredths, and is not
             // stored among the section's lines. It would otherwise be both in the table and in
             // the kept text.
             EXPECT_EQ(d.standings.get(0, 2), 20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CampaignData data = model();
        RecordingReport report;
        // None of these texts may be fatal. An ASSERT here leaves the whole test, so a case that
        // fails to parse also hides the cases after it.
        ASSERT_EQ(parse(data, c.text, report), std::nullopt);
        c.check(data, report);
        // Factions unknown to the model must not make the table grow; its size has to stay that of
        // the faction list.
        EXPECT_EQ(data.standings.size(), data.factions.size());
    }
}

// Mods leave out the sex of a character or put the fields in their own order; each field is known
// by its keyword, and the line written back says what the line read said.
TEST(ParseCampaignFile, CharacterLinesAreReadByTheirKeywords)
{
    // One row gives the text after the character keyword, the fields it should produce and the
    // line the writer should make of it. The rows are filled by position, so the order of the
    // members matters.
    struct Line {
        const char* what;
        const char* read;
        std::int8_t isMale, rank, age;
        std::int32_t x, y;
        const char* extra;
        const char* written;
    };
    // Written lines follow one fixed order: name, type, sex, rank, age, x, y, then the extra
    // fields. A missing sex or rank is left out, while a missing age, x or y is written as 0. The
    // space at the end is part of the line.
    const Line lines[] = {
        {"the full form", "Bob, general, male, leader, age 47, x 89, y 162, portrait bob", 1, 1, 47, 89, 162,
         "portrait bob", "Bob, general, male, leader, age 47, x 89, y 162, portrait bob "},
        {"no sex field", "Jebe, named character, age 30, x 476, y 224", unwrittenSex, 0, 30, 476, 224, "",
         "Jebe, named character, age 30, x 476, y 224 "},
        {"no sex field, a rank and fields after y", "Jebe, named character, heir, age 30, x 476, y 224, label jebe",
         unwrittenSex, 2, 30, 476, 224, "label jebe", "Jebe, named character, heir, age 30, x 476, y 224, label jebe "},
        {"the sex after the age", "Ann, spy, age 20, female, x 3, y 4", 0, 0, 20, 3, 4, "",
         "Ann, spy, female, age 20, x 3, y 4 "},
        {"a field the editor does not know before y goes after it",
         "Ann, spy, female, portrait ann, age 20, x 3, y 4, label a", 0, 0, 20, 3, 4, "portrait ann, label a",
         "Ann, spy, female, age 20, x 3, y 4, portrait ann, label a "},
        {"nothing after the type", "Ann, spy", unwrittenSex, 0, 0, 0, 0, "", "Ann, spy, age 0, x 0, y 0 "},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        CampaignData data = model();
        RecordingReport report;
        ASSERT_EQ(parse(data, head + "faction england, a b\ncharacter\t" + l.read + "\n", report), std::nullopt);
        ASSERT_EQ(data.characters.size(), 1u);
        const Character& c = data.characters[0];
        // A missing sex has its own value, unwrittenSex, instead of being read as male or female.
        // Without it the writer could not tell "Jebe, named character, age 30" from a line that
        // names the sex.
        EXPECT_EQ(c.isMale, l.isMale);
        EXPECT_EQ(c.rank, l.rank);
        EXPECT_EQ(c.age, l.age);
        EXPECT_EQ(c.x, l.x);
        EXPECT_EQ(c.y, l.y);
        // A field that is not known is moved behind y even when it stood earlier: "portrait ann"
        // before the age and "label a" after y become "portrait ann, label a".
        EXPECT_EQ(c.extraFields, l.extra);
        data.factions[0].playability = std::int8_t(Playability::Playable);
        // The search includes the line ends on both sides, so the whole line has to match; an
        // added or lost field cannot hide as part of a longer line. The writer ends its lines with
        // CRLF.
        EXPECT_NE(encodeCampaignFile(data).find("\r\ncharacter\t" + std::string(l.written) + "\r\n"), std::string::npos);
    }
}

// What separates one faction's last character block from the next faction line: modders leave a
// blank line, a comment banner, or nothing at all.
TEST(ParseCampaignFile, TheNextFactionLineEndsACharacterBlockHoweverItIsSeparated)
{
    // A comment does not close a character block, so with the banner, as with no separator, the
    // faction line itself has to close it.
    const char* separators[] = {"\n", ";;;;;;;;;;;;;;;;;;;; France\n", ""};
    for (const char* separator : separators) {
        SCOPED_TRACE(std::string("separator: ") + separator);
        // This text brings its own lists because head names england alone; here france is playable
        // too.
        const std::string listed = "playable\nengland\nfrance\nend\nunlockable\nend\nnonplayable\nend\n"
                                   "timescale 2.0\npirate_spawn_value 20\n";
        // England's part ends with a relative line, straight after an open character. France's
        // part then sets the same kinds of fields with other values, so a line that falls to the
        // wrong faction shows.
        const std::string text =
            listed + "faction england, balanced smith\ndenari 100\nsettlement\n{\nlevel town\nregion London_Province\n}\n"
                   "character Bob, general, male, age 30, x 1, y 2\nunit Levy exp 1\n"
                   "relative Bob, Ann, end\n" +
            separator +
            "faction france, fortified mao\nai_label catholic\ndenari 700\n"
            "settlement castle\n{\nlevel city\nregion Paris_Province\npopulation 900\n}\n"
            "character Jean, named character, male, leader, age 40, x 5, y 6\n";
        CampaignData data = model();
        RecordingReport report;
        ASSERT_EQ(parse(data, text, report), std::nullopt);
        const Faction& england = data.factions[index(data, "england")];
        const Faction& france = data.factions[index(data, "france")];
        // If the france line were lost in the character block, its denari line would overwrite
        // this 100 with 700.
        EXPECT_EQ(england.denari, 100);
        EXPECT_EQ(england.aiEconomy, "balanced");
        EXPECT_EQ(england.familyTreeCount, 1);
        EXPECT_EQ(france.denari, 700);
        EXPECT_EQ(france.aiEconomy, "fortified");
        EXPECT_EQ(france.aiLabel, "catholic");
        EXPECT_EQ(data.regions[1].ownerFaction, "france");
        EXPECT_EQ(data.regions[1].settlement.isCastle, 1);
        EXPECT_EQ(data.regions[1].settlement.population, 900);
        ASSERT_EQ(data.characters.size(), 2u);
        // The owner is taken from the faction line last read, so this fails if Jean is still
        // counted under england.
        EXPECT_EQ(data.characters[1].faction, "france");

        // What the writer makes of it reads back the same: a save keeps each faction's data.
        CampaignData again = model();
        // Goes through the writer and back into a fresh model, so nothing left from the first
        // reading can make these checks pass.
        ASSERT_EQ(parse(again, encodeCampaignFile(data), report), std::nullopt);
        EXPECT_EQ(again.regions[1].ownerFaction, "france");
        EXPECT_EQ(again.factions[index(again, "france")].denari, 700);
        EXPECT_EQ(again.factions[index(again, "england")].denari, 100);
        ASSERT_EQ(again.characters.size(), 2u);
        EXPECT_EQ(again.characters[1].faction, "france");
    }
}

// The word region has two meanings: inside the braces of a settlement it names the settlement's
// region, outside it opens the regions section. Here no standings or relationships line stands
// between the two, so the brace is the last thing before the section starts.
TEST(ParseCampaignFile, TheRegionsSectionIsKeptAlsoWithoutDiplomacy)
{
    CampaignData data = model();
    RecordingReport report;
    const std::string text = head + "faction england, balanced smith\ndenari 100\n"
                                    "settlement\n{\nlevel town\nregion London_Province\n}\n"
                                    "region London_Province\nfarming_level 2\nfamine_threat 0\n\nscript\nsc.txt\n";
    ASSERT_EQ(parse(data, text, report), std::nullopt);
    EXPECT_EQ(data.regions[0].ownerFaction, "england");
    // The blank line before the script and the script lines themselves are not part of the kept
    // section.
    EXPECT_EQ(data.options.regionsSection,
              (std::vector<std::string>{"region London_Province", "farming_level 2", "famine_threat 0"}));
    EXPECT_EQ(data.options.script, "sc.txt");
    EXPECT_TRUE(report.warnings.empty());
}

std::string repeated(const std::string& line, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// Tests the limits from both sides: the largest value allowed has to read, and one more has to
// give the exact message. After a fatal message the model must not hold the parts that were read
// before it.
TEST(ParseCampaignFile, FatalLimitsLeaveTheModelAsItWas)
{
    // Ends inside Bob's open block, so that the unit lines added to it count towards his army.
    const std::string bob = head + "faction england, a b\ncharacter Bob, general, male, age 3, x 1, y 2\n";
    // Exactly 20 relative lines, the most a faction may have. One case uses the text as it is and
    // another adds the 21st line.
    const std::string relatives = head + "faction england, a b\n" + repeated("relative A, B, end\n", 20);
    struct Fatal {
        const char* what;
        std::string text;
        std::optional<std::string> message; // nullopt: the file reads
    };
    // A relative line needs two to six commas. Seven and one fall just outside that range and give
    // the same message, which is not the one for too many lines.
    const Fatal cases[] = {
        {"20 free upkeep units", head + "free_upkeep_forts 20\n", std::nullopt},
        {"21 free upkeep units", head + "free_upkeep_forts 21\n",
         "La limite de 20 unités entretenues gratuitement dans les forts a été dépassée !"},
        {"an unknown level", head + "faction england, a b\nsettlement\n{\nlevel metropolis\n}\n",
         "Niveau de communauté metropolis inconnu."},
        {"20 units", bob + repeated("unit Levy exp 1\n", 20), std::nullopt},
        {"the 21st unit", bob + repeated("unit Levy exp 1\n", 21),
         "Le personnage Bob (england) possède une armée de plus de 20 unités !"},
        {"20 relatives", relatives, std::nullopt},
        {"the 21st relative", relatives + "relative A, B, end\n",
         "L'arbre généalogique de la faction 'Royaume england' est trop grand et ne peut pas être traité."},
        {"seven commas", head + "faction england, a b\nrelative A, B, C, D, E, F, G, end\n",
         "L'arbre généalogique de la faction 'Royaume england' est trop complexe et ne peut pas être traité."},
        {"one comma", head + "faction england, a b\nrelative A, end\n",
         "L'arbre généalogique de la faction 'Royaume england' est trop complexe et ne peut pas être traité."},
    };
    for (const Fatal& c : cases) {
        SCOPED_TRACE(c.what);
        CampaignData data = model();
        RecordingReport report;
        // Every case goes on after the line under test, so a text at its limit has to be read
        // further and a fatal one stops with lines left.
        const std::string text = c.text + "resource wine, 1, 1\ndenari 5\n";
        EXPECT_EQ(parse(data, text, report), c.message);
        if (c.message) {
            EXPECT_TRUE(data.characters.empty());
            // Head lists england as playable, which would make this 1. Still 0, it shows that the
            // header, read without error before the fatal line, was not kept either.
            EXPECT_EQ(data.factions[0].playability, 0);
            // The case of the 21st relative has read 20 valid lines by then, and they must be gone
            // too.
            EXPECT_EQ(data.factions[0].familyTreeCount, 0);
            // -1 is the value the options hold before a file is read; it is neither the rejected
            // 21 nor a 0 that a file could have written.
            EXPECT_EQ(data.options.freeUpkeepForts, -1);
        }
    }
}

// Files cut short, or never finished, stop the loading with their place: what was read of them
// would otherwise be saved over the mod. Numbers too large for their field warn with their line.
TEST(ParseCampaignFile, DamagedFiles)
{
    const auto incomplete = [](const std::string& record) { return record + " : le fichier est incomplet !"; };
    // The last argument is the value as the message prints it. A decimal field is shown with two
    // places, a whole number without any.
    const auto beyond = [](const char* number, int line, const char* readAs) {
        return "Le nombre " + std::string(number) + " de la ligne " + std::to_string(line) + " du fichier " + stratFile +
               " ne tient pas dans son champ : il sera lu comme " + readAs + ".";
    };
    struct Damaged {
        const char* what;
        std::string text;
        std::optional<std::string> fatal;
        std::vector<std::string> warnings;
    };
    // A missing header line is reported with the last line of the file, 1 for an empty one, since
    // the end is where it was missed. An open settlement is reported with the line that began it:
    // 12 of head, faction, denari, then 15.
    const Damaged cases[] = {
        {"empty", "", incomplete("L'en-tête s'arrête à la ligne 1 du fichier " + stratFile + " sans ligne timescale"), {}},
        {"cut in the faction lists", "playable\nengland\nend\nunlock",
         incomplete("L'en-tête s'arrête à la ligne 4 du fichier " + stratFile + " sans ligne timescale"), {}},
        {"cut before timescale", "end\nend\nend\nstart_date 1100 winter\n\n",
         incomplete("L'en-tête s'arrête à la ligne 5 du fichier " + stratFile + " sans ligne timescale"), {}},
        {"no timescale: the rest would be ignored",
         "end\nend\nend\nstart_date 1100 winter\npirate_spawn_value 4\nfaction england, a b\ndenari 5\n"
         "character Bob, general, male, age 3, x 1, y 2\n",
         incomplete("L'en-tête s'arrête à la ligne 8 du fichier " + stratFile + " sans ligne timescale"), {}},
        {"no pirate_spawn_value: every later line would be a header line",
         "end\nend\nend\ntimescale 1\nbrigand_spawn_value 3\nresource wine, 1, 2\nfaction england, a b\ndenari 5\n",
         incomplete("L'en-tête s'arrête à la ligne 8 du fichier " + stratFile + " sans ligne pirate_spawn_value"), {}},
        {"cut inside a settlement block",
         head + "faction england, a b\ndenari 5\nsettlement castle\n{\n\tlevel city\n\tregion London_Province\n\tpopul",
         incomplete("Le bloc settlement de la ligne 15 du fichier " + stratFile + " n'est pas fermé"), {}},
        {"cut after the header reads", head, std::nullopt, {}},
        {"numbers past 32 and 16 bits",
         "end\nend\nend\nstart_date 40000 summer\nend_date -32768 winter\ntimescale 1e39\n"
         "brigand_spawn_value -2147483649\npirate_spawn_value 2147483647\nresource iron, 99999999999999999999, 3\n"
         "faction england, a b\ndenari 2147483648\ndenari_kings_purse -5\nsettlement\n{\nregion London_Province\n"
         "population 4294967296\n}\ncharacter Bob, general, male, age 3, x -2147483649, y 2\n",
         std::nullopt,
         {beyond("40000", 4, "32767"), beyond("1e39", 6, "340282346638528859811704183484516925440.00"),
          beyond("-2147483649", 7, "-2147483648"), beyond("99999999999999999999", 9, "2147483647"),
          beyond("2147483648", 11, "2147483647"), beyond("4294967296", 16, "2147483647"),
          beyond("-2147483649", 18, "-2147483648")}},
        {"a timescale no double holds, a standing past the byte",
         "end\nend\nend\ntimescale 1e400\npirate_spawn_value 1\nfaction_standings england, -1.29 france\n"
         "faction_standings france, 1.27 england\n",
         std::nullopt, {beyond("1e400", 4, "0.00"), beyond("-1.29", 6, "-1.28")}},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        CampaignData data = model();
        RecordingReport report;
        EXPECT_EQ(parse(data, c.text, report), c.fatal);
        // The warnings must come in file order. Values exactly at a limit must not appear: -32768
        // as a year, 2147483647 as a spawn value and 1.27 as a standing. A timescale of 1e39 stops
        // at the largest float, while 1e400, too large for a double, is read as 0.
        EXPECT_EQ(report.warnings, c.warnings);
        if (c.fatal) {
            // Compares the whole model, not chosen fields, with one no file was read into.
            EXPECT_EQ(data, model());
        }
    }
}

// The reference points into the folder member of the same object, so folder has to be declared
// first, and a copy of the struct would still refer to the original's folder.
struct TempDir {
    platform::testing::TempFolder folder{"campaign_file_test"};
    const fs::path& path = folder.path();
};

#ifdef CAMPAIGN_TESTS_EXAMPLE_MOD
// Runs the real files through the readers in their loading order and then reads the campaign. The
// example is meant to be faultless, so a single warning fails the test.
TEST(ReadCampaignFile, TheExampleCampaignLoadsWithoutAWarning)
{
    TempDir dir;
    std::string failed;
    ASSERT_TRUE(assets::writeExampleMod(dir.path, assets::ModSize::Small, failed)) << failed;
    const GameFilesCheck check = checkGameFiles(dir.path.string() + "/");
    ASSERT_TRUE(check.ok()) << check.missing;

    CampaignData data;
    RecordingReport report;
    // Each step builds on what the ones before it put in the model, and the loop stops at the
    // first one with a fatal message.
    for (StepReader step : {&readReligions, &readRebelTypes, &readFactions, &readRegionsFile, &readRegionNames}) {
        ASSERT_EQ(step(data, check.paths, report), std::nullopt);
        // Repeated after each step because the number of factions changes along the way. The
        // tables must have their final size before readCampaignFile fills them by faction index.
        data.standings.resize(data.factions.size());
        data.relationships.resize(data.factions.size());
    }
    ASSERT_EQ(readCampaignFile(data, check.paths, report), std::nullopt);
    // front() on an empty list would be undefined, but the text after << is evaluated only when
    // the check fails, and then there is a warning to show.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();

    EXPECT_EQ(data.options.script, "campaign_script.txt");
    EXPECT_FALSE(data.resources.empty());
    EXPECT_FALSE(data.characters.empty());
    // An owner that is empty or misspelt is not found among the factions, so this also fails for a
    // region without a settlement block.
    for (const Region& r : data.regions)
        EXPECT_NE(findByName(data.factions, r.ownerFaction), nullptr) << r.name << " has no owner";
    for (const Character& c : data.characters)
        EXPECT_NE(c.type, unknownCharacterType) << c.name;
    // 0 would mean that the faction is in none of the three lists of the campaign file.
    for (const Faction& f : data.factions)
        EXPECT_NE(f.playability, 0) << f.name;
}
#endif

// A file that cannot be opened has to come back as a fatal message, not as an empty text, which
// would complain about the missing timescale line instead.
TEST(ReadCampaignFile, AnUnreadableFileIsFatal)
{
    CampaignData data = model();
    ResolvedFiles files;
    files[std::size_t(GameFile::DescrStrat)] = "/nonexistent/descr_strat.txt";
    RecordingReport report;
    // The message names the file by its place in the game's folders, not by the path that was
    // tried, so "/nonexistent" does not appear in it.
    EXPECT_EQ(readCampaignFile(data, files, report), unreadableFileMessage(gameFilePath(GameFile::DescrStrat)));
}

} // namespace
} // namespace campaign
