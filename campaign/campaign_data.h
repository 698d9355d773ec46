// The campaign model: every record, enumeration, limit and constant table the editor works on.
#pragma once

#include "campaign/colour.h"
#include "platform/image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

// ---------------------------------------------------------------------------------------------
// Limits. Each is checked, in its own words, by the reader of the file that can break it.

inline constexpr int maxReligions = 10;
inline constexpr int maxRegions = 199; // more only warn; every region is kept
inline constexpr int maxArmyUnits = 20;
inline constexpr int maxFreeUpkeepForts = 20;
inline constexpr int maxFamilyTreeLines = 20;
inline constexpr int familyTreeSlots = 21; // one more than usable, as the record has always had
inline constexpr int minFamilyTreeNames = 2;
inline constexpr int maxFamilyTreeNames = 6;
inline constexpr int maxHordeDisbandPercents = 10;

// ---------------------------------------------------------------------------------------------
// The 18 game files, relative to the mod folder, spelled as the game spells them. Readers and
// writers name a file by its index only.

enum class GameFile : int {
    MapClimates = 0,
    MapGroundTypes = 1,
    MapHeights = 2,
    MapRegions = 3,
    MapFeatures = 4,
    DescrRegions = 5,
    DescrSoundsMusicTypes = 6,
    DescrStrat = 7,
    DescrMercenaries = 8,
    DescrWinConditions = 9,
    RebelFactionDescrStrings = 10,
    ReligionsStrings = 11,
    RegionAndSettlementNamesStrings = 12,
    ExpandedStrings = 13,
    DescrSmFactions = 14,
    DescrRebelFactions = 15,
    DescrReligions = 16,
    ExportDescrBuildings = 17,
};

inline constexpr std::size_t gameFileCount = 18;

inline constexpr std::array<std::string_view, gameFileCount> GameFiles = {
    "data\\world\\maps\\base\\map_climates.tga",
    "data\\world\\maps\\base\\map_ground_types.tga",
    "data\\world\\maps\\base\\map_heights.tga",
    "data\\world\\maps\\base\\map_regions.tga",
    "data\\world\\maps\\base\\map_features.tga",
    "data\\world\\maps\\base\\descr_regions.txt",
    "data\\world\\maps\\base\\descr_sounds_music_types.txt",
    "data\\world\\maps\\campaign\\imperial_campaign\\descr_strat.txt",
    "data\\world\\maps\\campaign\\imperial_campaign\\descr_mercenaries.txt",
    "data\\world\\maps\\campaign\\imperial_campaign\\descr_win_conditions.txt",
    "data\\text\\rebel_faction_descr.txt.strings.bin",
    "data\\text\\religions.txt.strings.bin",
    "data\\text\\imperial_campaign_regions_and_settlement_names.txt.strings.bin",
    "data\\text\\expanded.txt.strings.bin",
    "data\\descr_sm_factions.txt",
    "data\\descr_rebel_factions.txt",
    "data\\descr_religions.txt",
    "data\\export_descr_buildings.txt",
};

constexpr std::string_view gameFilePath(GameFile f) { return GameFiles[std::size_t(f)]; }

// ---------------------------------------------------------------------------------------------
// Enumerations held in byte fields, with the keywords the game files use for them.

enum class SettlementLevel : std::int8_t { Village = 0, Town, LargeTown, City, LargeCity, HugeCity };
enum class CharacterType : std::int8_t {
    NamedCharacter = 0, General, Admiral, Diplomat, Princess, Spy, Assassin, Merchant, Priest,
    Witch, Heretic, Inquisitor
};
enum class Playability : std::int8_t { NotListed = 0, Playable, Unlockable, Nonplayable };
enum class FactionOption : std::int8_t { NotGiven = -1, No = 0, Yes = 1, Teutonic = 2 };

template <typename E>
struct Keyword {
    E value;
    std::string_view text;
};

inline constexpr std::array<Keyword<SettlementLevel>, 6> settlementLevelKeywords = {{
    {SettlementLevel::Village, "village"},
    {SettlementLevel::Town, "town"},
    {SettlementLevel::LargeTown, "large_town"},
    {SettlementLevel::City, "city"},
    {SettlementLevel::LargeCity, "large_city"},
    {SettlementLevel::HugeCity, "huge_city"},
}};

inline constexpr std::array<Keyword<CharacterType>, 12> characterTypeKeywords = {{
    {CharacterType::NamedCharacter, "named character"},
    {CharacterType::General, "general"},
    {CharacterType::Admiral, "admiral"},
    {CharacterType::Diplomat, "diplomat"},
    {CharacterType::Princess, "princess"},
    {CharacterType::Spy, "spy"},
    {CharacterType::Assassin, "assassin"},
    {CharacterType::Merchant, "merchant"},
    {CharacterType::Priest, "priest"},
    {CharacterType::Witch, "witch"},
    {CharacterType::Heretic, "heretic"},
    {CharacterType::Inquisitor, "inquisitor"},
}};

// NotListed has no keyword: it is the absence from all three lists.
inline constexpr std::array<Keyword<Playability>, 3> playabilityKeywords = {{
    {Playability::Playable, "playable"},
    {Playability::Unlockable, "unlockable"},
    {Playability::Nonplayable, "nonplayable"},
}};

// NotGiven has no keyword: the line is left out of the file.
inline constexpr std::array<Keyword<FactionOption>, 3> factionOptionKeywords = {{
    {FactionOption::No, "no"},
    {FactionOption::Yes, "yes"},
    {FactionOption::Teutonic, "teutonic"},
}};

// Keywords compare exactly, as every key of the game files does.
template <typename E, std::size_t N>
constexpr std::optional<E> fromKeyword(const std::array<Keyword<E>, N>& table, std::string_view text)
{
    for (const auto& k : table)
        if (k.text == text)
            return k.value;
    return std::nullopt;
}

// An empty text for a value without keyword, including out-of-range numbers read from a file.
template <typename E, std::size_t N>
constexpr std::string_view keywordOf(const std::array<Keyword<E>, N>& table, E value)
{
    for (const auto& k : table)
        if (k.value == value)
            return k.text;
    return {};
}

constexpr std::string_view keywordOf(SettlementLevel v) { return keywordOf(settlementLevelKeywords, v); }
constexpr std::string_view keywordOf(CharacterType v) { return keywordOf(characterTypeKeywords, v); }
constexpr std::string_view keywordOf(Playability v) { return keywordOf(playabilityKeywords, v); }
constexpr std::string_view keywordOf(FactionOption v) { return keywordOf(factionOptionKeywords, v); }

// ---------------------------------------------------------------------------------------------
// Records. Numbers start at 0 and strings empty unless a default is written here. Fields that
// hold several values join them with one tab; an empty string is an empty list.

struct Religion {
    std::string name;        // key in descr_religions.txt, descr_regions.txt, descr_sm_factions.txt
    std::string displayName; // from religions.txt.strings.bin
    bool operator==(const Religion&) const = default;
};

struct RebelType {
    std::string name;        // a peasant_revolt rebel_type
    std::string displayName; // empty when the strings file lacks the key
    bool operator==(const RebelType&) const = default;
};

struct Settlement {
    std::int32_t x = 0; // the black pixel of the region on the regions layer; 0, 0 when none
    std::int32_t y = 0;
    std::string name;
    std::string displayName;
    std::int8_t isCastle = 0;
    std::int32_t population = 400; // until descr_strat.txt gives one
    std::int8_t level = 0;         // SettlementLevel
    std::string buildings;         // tab-joined "chain level" texts
    // The faction_creator of its block in descr_strat.txt, which mods often let differ from the
    // region's creator; empty until that file gives one, and then the region's is written.
    std::string creatorFaction;
    bool operator==(const Settlement&) const = default;
};

struct Region {
    std::string name;
    // The optional "legion: NAME" line that later releases of the game put right after the
    // region key, kept whole ("legion: NAME") so that it is written back; empty when absent.
    std::string legion;
    std::string displayName;
    Settlement settlement;
    std::int32_t portX = 0; // the white pixel of the region; 0, 0 when none
    std::int32_t portY = 0;
    std::string creatorFaction;
    std::string ownerFaction; // empty until descr_strat.txt places the settlement
    std::string rebelType;
    std::string mercenaryPool;
    std::string musicType;
    Colour colour = 0; // its colour on the regions layer
    std::string resources;
    std::int8_t triumphValue = 0;
    std::int8_t farmingLevel = 0;
    // Slot i belongs to religions[i]; slots past the religion count stay 0 and are never written.
    std::array<std::int8_t, maxReligions> religionShares{};
    bool operator==(const Region&) const = default;
};

struct HordeSettings {
    std::int8_t minUnits = 0;
    std::int8_t maxUnits = 0;
    std::int8_t maxUnitsReductionEveryHorde = 0;
    std::int16_t unitPerSettlementPopulation = 0;
    std::int8_t minNamedCharacters = 0;
    std::int8_t maxPercentArmyStack = 0;
    // -1 marks an empty slot; the first slot being used is what makes a faction a horde.
    std::array<std::int8_t, maxHordeDisbandPercents> disbandPercent = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::string units; // tab-joined horde_unit values
    bool isHorde() const { return disbandPercent[0] >= 0; }
    bool operator==(const HordeSettings&) const = default;
};

struct FamilyTreeLine {
    std::int8_t nameCount = 0; // 2..6 once read
    std::array<std::string, maxFamilyTreeNames> names;
    bool operator==(const FamilyTreeLine&) const = default;
};

struct WinConditions {
    std::int16_t takeRegions = 0;
    std::string holdRegions; // tab-joined "region,count" entries
    std::string outlive;     // faction keys, verbatim
    bool operator==(const WinConditions&) const = default;
};

struct Faction {
    std::string name;
    std::string displayName; // found under the upper-case key
    std::string eventKeyword;
    std::string eventArgument;
    std::string culture;
    std::string musicType;
    Religion religion;
    std::string specialFactionType;
    Colour primaryColour = 0;
    Colour secondaryColour = 0;
    std::string symbol;
    std::string rebelSymbol;
    std::string loadingLogo;
    std::int8_t standardIndex = 0;
    std::string logoIndex;
    std::string smallLogoIndex;
    std::int8_t triumphValue = 0;
    // FactionOption values. The last three are written only when given, hence their own start.
    std::int8_t customBattleAvailability = 0;
    std::int8_t canSap = 0;
    std::int8_t prefersNavalInvasions = 0;
    std::int8_t canHavePrincess = 0;
    std::int8_t hasFamilyTree = 0;
    std::int8_t canTransmitPlague = std::int8_t(FactionOption::NotGiven);
    std::int8_t disbandToPools = std::int8_t(FactionOption::NotGiven);
    std::int8_t canBuildSiegeTowers = std::int8_t(FactionOption::NotGiven);
    HordeSettings horde;
    std::int8_t playability = 0; // Playability
    std::int8_t undiscovered = 0;
    std::int8_t deadUntil = 0; // 1 dead_until_resurrected, 2 dead_until_emerged
    std::int8_t reEmergent = 0;
    std::string aiLabel;
    std::string aiEconomy;
    std::string aiMilitary;
    std::int32_t denari = 0;
    std::int32_t denariKingsPurse = 0;
    std::int8_t familyTreeCount = 0;
    std::array<FamilyTreeLine, familyTreeSlots> familyTree;
    WinConditions shortCampaign;
    WinConditions longCampaign;
    bool operator==(const Faction&) const = default;
};

struct ArmyUnit {
    std::string type;
    std::int8_t experience = 0;
    std::int8_t armour = 0;
    std::int8_t weaponLevel = 0;
    bool operator==(const ArmyUnit&) const = default;
};

struct Character {
    std::string name;
    std::string faction;
    std::string subFaction; // slave faction only
    std::int8_t type = 0;   // CharacterType; 0 for records
    std::int8_t isMale = 0; // 1 male, 0 female; -1 (unwrittenSex) a character line without the field
    std::int8_t rank = 0; // 1 leader (current_leader for records), 2 heir
    std::int8_t age = 0;
    std::int8_t isRecord = 0; // a family member off the map
    std::int8_t status = 0;   // records: -1 alive, -2 off_map, else the number after "dead"
    std::int32_t x = 0;
    std::int32_t y = 0;
    // What the character line holds after its " y N" field ("portrait NAME", "label NAME"...),
    // verbatim, so that it is written back as it was.
    std::string extraFields;
    std::string traits;
    std::string ancillaries;
    std::int8_t unitCount = 0;
    std::array<ArmyUnit, maxArmyUnits> army;
    bool operator==(const Character&) const = default;
};

struct Resource {
    std::int32_t x = 0; // no two resources share a position
    std::int32_t y = 0;
    std::string name;
    bool operator==(const Resource&) const = default;
};

struct MercenaryPool {
    std::string name;
    std::string units;       // tab-joined unit names
    std::string unitDetails; // tab-joined remainders from "exp" on, in the same order
    bool operator==(const MercenaryPool&) const = default;
};

struct Building {
    std::string name;
    std::string levels; // verbatim
    bool operator==(const Building&) const = default;
};

struct CampaignOptions {
    std::int16_t startYear = 0;
    std::string startSeason;
    std::int16_t endYear = 0;
    std::string endSeason;
    float timescale = 0.0f;
    std::int32_t brigandSpawnValue = 0;
    std::int32_t pirateSpawnValue = 0;
    std::string otherHeaderLines; // tab-joined, verbatim
    std::int8_t freeUpkeepForts = -1; // -1: the file has no free_upkeep_forts line
    std::string script;
    // The lines between the diplomacy section and "script" (the regions section the game reads),
    // verbatim and in order.
    std::vector<std::string> regionsSection;
    bool operator==(const CampaignOptions&) const = default;
};

// One row and one column per faction, by position in `factions`. Standings are held × 100;
// relationships are -1 war, 0 neutral, 1 allied.
class DiplomacyMatrix {
public:
    // n × n, every cell 0, whatever the matrix held before.
    void resize(std::size_t n);
    std::size_t size() const { return size_; }
    // A faction index outside the matrix reads 0 and is not written.
    std::int8_t get(std::size_t a, std::size_t b) const;
    void set(std::size_t a, std::size_t b, std::int8_t value);
    // Diplomacy is mutual: the reader sets both cells at once so the matrix stays symmetric.
    void setBoth(std::size_t a, std::size_t b, std::int8_t value);
    bool operator==(const DiplomacyMatrix&) const = default;

private:
    std::size_t size_ = 0;
    std::vector<std::int8_t> cells_;
};

// ---------------------------------------------------------------------------------------------
// Map layers. Row y of each picture is the game's y, so row 0 is the bottom of the map; a view
// that shows them turns them upside down. Pixels are 0x00RRGGBB (see colour.h).

enum class LayerIndex : int {
    Climates = 0,
    GroundTypes = 1,
    Heights = 2,
    Regions = 3,            // city and port pixels repainted with their region's colour
    Features = 4,
    SettlementsAndPorts = 5, // the overlays 5 to 7 have the size of the regions layer
    Resources = 6,
    Characters = 7,
};
inline constexpr int layerCount = 8;

struct MapLayers {
    std::array<platform::Image, layerCount> images;

    platform::Image& operator[](LayerIndex i) { return images[std::size_t(i)]; }
    const platform::Image& operator[](LayerIndex i) const { return images[std::size_t(i)]; }
    // -1 outside the picture, which no region can have as its colour.
    Colour colourAt(LayerIndex i, int x, int y) const;
    bool operator==(const MapLayers&) const = default;
};

// Colours of the three overlays.
inline constexpr Colour overlayCityColour = colourFromRgb(0, 0, 0);
inline constexpr Colour overlayPortColour = colourFromRgb(255, 255, 255);
inline constexpr Colour overlaySettlementsBackground = colourFromRgb(128, 128, 128);
inline constexpr Colour overlayResourceColour = colourFromRgb(64, 64, 64);
inline constexpr Colour overlayCharacterColour = colourFromRgb(128, 0, 0);
inline constexpr Colour overlayBackground = colourFromRgb(0, 0, 0);

// ---------------------------------------------------------------------------------------------
// One .strings.bin file, in file order.

struct StringsEntry {
    std::string key;
    std::string value;
    bool operator==(const StringsEntry&) const = default;
};
using StringsTable = std::vector<StringsEntry>;

// ---------------------------------------------------------------------------------------------
// Constant colour tables.

struct NamedColour {
    std::string_view name;
    Colour colour;
};

inline constexpr std::array<NamedColour, 10> ClimateTable = {{
    {"Alpin", colourFromRgb(57, 181, 74)},
    {"Montagnard", colourFromRgb(141, 198, 63)},
    {"Méditerranéen", colourFromRgb(236, 0, 140)},
    {"Désert rocheux", colourFromRgb(146, 39, 143)},
    {"Désert de sable", colourFromRgb(102, 45, 145)},
    {"Semi-aride", colourFromRgb(0, 114, 188)},
    {"Steppe", colourFromRgb(237, 28, 36)},
    {"Tempéré - forêt de conifères", colourFromRgb(247, 148, 29)},
    {"Tempéré - forêt d'arbres à feuilles caduques", colourFromRgb(242, 101, 34)},
    {"Tropical", colourFromRgb(0, 166, 81)},
}};

inline constexpr std::array<NamedColour, 15> GroundTypeTable = {{
    {"Fertilité basse", colourFromRgb(0, 128, 128)},
    {"Fertilité moyenne", colourFromRgb(96, 160, 64)},
    {"Fertilité haute", colourFromRgb(101, 124, 0)},
    {"Désert", colourFromRgb(0, 0, 0)},
    {"Montagnes hautes", colourFromRgb(196, 128, 128)},
    {"Montagnes basses", colourFromRgb(98, 65, 65)},
    {"Collines", colourFromRgb(128, 128, 64)},
    {"Forêts denses", colourFromRgb(0, 64, 0)},
    {"Forêts éparses", colourFromRgb(0, 128, 0)},
    {"Zone humide", colourFromRgb(0, 255, 128)},
    {"Océan", colourFromRgb(64, 0, 0)},
    {"Mer profonde", colourFromRgb(128, 0, 0)},
    {"Mer côtière", colourFromRgb(196, 0, 0)},
    {"Plage", colourFromRgb(255, 255, 255)},
    {"Infranchissable", colourFromRgb(64, 64, 64)},
}};

// The features layer's legend: the drawing tools offer these and nothing else, black erasing.
inline constexpr std::array<NamedColour, 7> FeatureTable = {{
    {"Rivière", colourFromRgb(0, 0, 255)},
    {"Source", colourFromRgb(255, 255, 255)},
    {"Pont", colourFromRgb(0, 255, 255)},
    {"Volcan", colourFromRgb(255, 0, 0)},
    {"Falaise", colourFromRgb(255, 255, 0)},
    {"Passage", colourFromRgb(0, 255, 0)},
    {"(Effacer)", colourFromRgb(0, 0, 0)},
}};

// Never a region's colour on the regions layer: outside the picture, a city, a port, the seas.
inline constexpr std::array<Colour, 7> ReservedRegionColours = {
    -1,
    colourFromRgb(0, 0, 0),
    colourFromRgb(255, 255, 255),
    colourFromRgb(41, 140, 233),
    colourFromRgb(41, 141, 237),
    colourFromRgb(41, 141, 243),
    colourFromRgb(41, 140, 235),
};

constexpr bool isReservedRegionColour(Colour c)
{
    for (Colour r : ReservedRegionColours)
        if (r == c)
            return true;
    return false;
}

// The four waters among them (sea, lake, Caspian and Red Sea): what a port must touch.
constexpr bool isSeaRegionColour(Colour c)
{
    for (std::size_t i = 3; i < ReservedRegionColours.size(); ++i)
        if (ReservedRegionColours[i] == c)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The whole model: one per run, owned by the program and passed by reference.

struct CampaignData {
    std::string modFolder; // as the folder dialog gave it
    std::vector<Religion> religions;
    std::vector<RebelType> rebelTypes;
    std::vector<Faction> factions;
    std::vector<Region> regions;
    std::vector<MercenaryPool> mercenaryPools;
    std::vector<std::string> musicTypes;
    std::vector<Building> buildings;
    std::vector<Resource> resources;
    std::vector<Character> characters;
    CampaignOptions options;
    DiplomacyMatrix standings;
    DiplomacyMatrix relationships;
    MapLayers layers;
    bool operator==(const CampaignData&) const = default;
};

// Records are found by key in list order; the first exact match wins.
template <typename Record>
Record* findByName(std::vector<Record>& list, std::string_view key)
{
    for (auto& r : list)
        if (r.name == key)
            return &r;
    return nullptr;
}
template <typename Record>
const Record* findByName(const std::vector<Record>& list, std::string_view key)
{
    for (const auto& r : list)
        if (r.name == key)
            return &r;
    return nullptr;
}
template <typename Record>
std::optional<std::size_t> indexOfName(const std::vector<Record>& list, std::string_view key)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == key)
            return i;
    return std::nullopt;
}

} // namespace campaign
