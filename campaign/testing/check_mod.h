// The mod the campaign check's tests run on: a 10 × 6 tiles coast with six regions, written as
// the 18 game files, holding one case of every mistake the check finds in files (the comments
// below say which). The text files are spelled out line by line, so the line numbers the check
// gives can be read off them.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/tga_image.h"
#include "platform/file_io.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace campaign::testing {

namespace checkmod {

// Where the map's mistakes stand, for the tests that look for them.
inline constexpr int width = 10, height = 6;
inline constexpr Colour north = colourFromRgb(180, 60, 60);
inline constexpr Colour east = colourFromRgb(60, 180, 60);
inline constexpr Colour hill = colourFromRgb(60, 60, 180);
inline constexpr Colour stray = colourFromRgb(250, 200, 10); // no region's

inline std::string lines(std::initializer_list<std::string_view> text)
{
    std::string out;
    for (std::string_view line : text) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// Keys and texts are ASCII here, so each character is one UTF-16 unit.
inline std::vector<std::uint8_t> stringsFile(std::initializer_list<std::pair<std::string_view, std::string_view>> entries)
{
    std::vector<std::uint8_t> out;
    const auto word = [&](std::size_t w) {
        out.push_back(std::uint8_t(w & 0xFF));
        out.push_back(std::uint8_t(w >> 8));
    };
    const auto text = [&](std::string_view s) {
        word(s.size());
        for (char c : s)
            word(std::uint8_t(c));
    };
    word(2);
    word(2048);
    word(entries.size());
    word(0);
    for (const auto& [key, value] : entries) {
        text(key);
        text(value);
    }
    return out;
}

// The regions layer, top row first as it is seen: '~' sea, 'N' North_Land, 'E' East_Land, 'H'
// Hill_Land, 'U' a colour of no region, 'c' a city, 'p' a port.
inline platform::Image regionsLayer()
{
    const char* rows[height] = {
        "~~NNNNEEEE",
        "~~NNNNEEEE",
        "~pNcNNEEEE", // North_Land's city and its port by the sea
        "~~HHHHUUEE",
        "~~HcHpHUEE", // Hill_Land's city, and its port far from the sea
        "~~HHHHcUEE", // a second city of Hill_Land: the scan reads this row first and keeps the last
    };
    platform::Image image(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            Colour c = overlayCityColour;
            switch (rows[row][x]) {
            case '~': c = colourFromRgb(41, 140, 233); break;
            case 'N': c = north; break;
            case 'E': c = east; break;
            case 'H': c = hill; break;
            case 'U': c = stray; break;
            case 'p': c = overlayPortColour; break;
            default: break;
            }
            image.setPixel(x, height - 1 - row, pixelFromColour(c));
        }
    return image;
}

inline platform::Image filled(int w, int h, Colour c, std::initializer_list<std::pair<int, int>> odd = {},
                              Colour oddColour = 0)
{
    platform::Image image(w, h, pixelFromColour(c));
    for (const auto& [x, y] : odd)
        image.setPixel(x, y, pixelFromColour(oddColour));
    return image;
}

inline std::vector<std::uint8_t> tga(const platform::Image& image) { return encodeTga(image, 0, 100).value(); }

inline std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace checkmod

// The files by GameFile index.
inline std::vector<std::vector<std::uint8_t>> checkModFiles()
{
    using namespace checkmod;
    std::vector<std::vector<std::uint8_t>> files(gameFileCount);
    const auto set = [&](GameFile f, std::vector<std::uint8_t> b) { files[std::size_t(f)] = std::move(b); };
    // Three pixels of a colour no climate has, one of no ground type, one of no feature.
    set(GameFile::MapClimates,
        tga(filled(2 * width + 1, 2 * height + 1, ClimateTable[0].colour, {{4, 5}, {5, 5}, {4, 6}}, colourFromRgb(1, 2, 3))));
    set(GameFile::MapGroundTypes,
        tga(filled(2 * width + 1, 2 * height + 1, GroundTypeTable[1].colour, {{10, 2}}, colourFromRgb(7, 7, 7))));
    // One column short.
    set(GameFile::MapHeights, tga(filled(2 * width, 2 * height + 1, colourFromRgb(100, 100, 100))));
    set(GameFile::MapRegions, tga(regionsLayer()));
    platform::Image features = filled(width, height, colourFromRgb(0, 0, 0), {{2, 4}}, colourFromRgb(128, 128, 128));
    features.setPixel(5, 5, pixelFromColour(FeatureTable[0].colour));
    set(GameFile::MapFeatures, tga(features));

    set(GameFile::DescrRegions, bytes(lines({
        "; Regions of the check mod",                   // 1
        "North_Land",                                   // 2
        "\tNorthburg", "\tnorthmen", "\tbrigands", "\t180 60 60", "\tnone", "\t5", "\t3",
        "\treligions { catholic 60 orthodox 40 }",
        "East_Land",                                    // 11: no city, a creator that does not exist
        "\tEastburg", "\tghosts", "\tbrigands", "\t60 180 60", "\tnone", "\t5", "\t3",
        "\treligions { catholic 50 orthodox 40 }",      // 19: 90 %
        "Hill_Land",                                    // 20: the port far from the sea
        "\tHillburg", "\tnorthmen", "\tbrigands", "\t60 60 180", "\tnone", "\t5", "\t3",
        "\treligions { catholic 100 orthodox 0 }",
        "West_Land",                                    // 29: no pixel on the map
        "\tWestburg", "\tnorthmen", "\tbrigands", "\t120 120 40", "\tnone", "\t5", "\t3",
        "\treligions { catholic 100 orthodox 0 }",
        "Twin_Land",                                    // 38: North_Land's colour
        "\tTwinburg", "\tnorthmen", "\tbrigands", "\t180 60 60", "\tnone", "\t5", "\t3",
        "\treligions { catholic 100 orthodox 0 }",
        "Lake_Land",                                    // 47: the lakes' colour
        "\tLakeburg", "\tnorthmen", "\tbrigands", "\t41 141 237", "\tnone", "\t5", "\t3",
        "\treligions { catholic 100 orthodox 0 }",
    })));
    set(GameFile::DescrSoundsMusicTypes, bytes(lines({
        "music_type northern",
        "regions North_Land Hill_Land Old_Land", // 2: a region renamed since
        "factions northmen",
        "",
        "music_type southern",
        "regions East_Land West_Land Twin_Land Lake_Land",
        "factions southmen ghosts", // 7: no such faction
    })));
    set(GameFile::DescrStrat, bytes(lines({
        "playable", "\tnorthmen", "\tsouthmen", "end", // 3: southmen has nothing to play with
        "unlockable", "end",
        "nonplayable", "\tslave", "end",
        "",
        "start_date 1080 summer", "end_date 1200 winter", "timescale 2.00",
        "brigand_spawn_value 10", "pirate_spawn_value 28",
        "",
        "resource iron, 4, 4",   // 17
        "resource fish, 0, 2",   // 18: at sea
        "resource gold, 12, 3",  // 19: off the map
        "resource silver, 4, 4", // 20: on iron's tile
        "",
        "faction northmen, comfortable caliph", // 22
        "denari 5000",
        "settlement", "{", "\tlevel town", "\tregion North_Land", "\tpopulation 2000", "}",
        "character Aldric, named character, male, leader, age 30, x 3, y 4", // 30
        "",
        "character Berold, general, male, age 25, x 0, y 4", // 32: at sea
        "",
        "character Cedric, admiral, male, age 40, x 0, y 1", // 34: at sea with his fleet
        "",
        "character Dunstan, spy, male, age 22, x 15, y 2", // 36: off the map
        "",
        "faction southmen, comfortable caliph", // 38
        "denari 3000",
        "",
        "faction slave, comfortable caliph",
        "settlement", "{", "\tlevel village", "\tregion Hill_Land", "}",
        "settlement", "{", "\tlevel village", "\tregion East_Land", "}",
        "",
        "faction_standings northmen, 0.5 southmen",
        "script",
        "campaign_script.txt",
    })));
    set(GameFile::DescrMercenaries, bytes(lines({
        "pool North_Pool",
        "\tregions North_Land Old_Land", // 2
        "\tunit Fell Spearmen\t\t\texp 0 cost 380 replenish 0.12 - 0.3 max 3 initial 1",
    })));
    set(GameFile::DescrWinConditions, bytes(lines({
        "northmen",
        "hold_regions North_Land Old_Land 2", // 2
        "take_regions 3",
        "outlive ghosts", // 4
        "short_campaign hold_regions North_Land",
        "take_regions 2",
        "",
        "ghosts", // 8
        "hold_regions East_Land",
        "take_regions 1",
    })));
    set(GameFile::RebelFactionDescrStrings, stringsFile({{"brigands", "Brigands"}}));
    set(GameFile::ReligionsStrings, stringsFile({{"catholic", "Catholiques"}, {"orthodox", "Orthodoxes"}}));
    set(GameFile::RegionAndSettlementNamesStrings,
        stringsFile({{"North_Land", "Terre du Nord"}, {"Northburg", "Nordbourg"}, {"East_Land", "Terre de l'Est"},
                     {"Eastburg", ""}, // no name to show
                     {"Hill_Land", "Collines"}, {"Hillburg", "Colbourg"}, {"West_Land", "Terre de l'Ouest"},
                     {"Westburg", "Ouestbourg"}, {"Twin_Land", "Terre jumelle"}, {"Twinburg", "Jumelbourg"},
                     {"Lake_Land", "Terre du lac"}, {"Lakeburg", "Lacbourg"},
                     {"Old_Land", "Vieille terre"}})); // the 13th entry names nothing
    set(GameFile::ExpandedStrings,
        stringsFile({{"NORTHMEN", "Hommes du Nord"}, {"SOUTHMEN", "Hommes du Sud"}, {"SLAVE", "Rebelles"}}));
    set(GameFile::DescrSmFactions, bytes(lines({
        "faction\t\t\tnorthmen", "culture\t\t\tnorthern_european", "religion\t\tcatholic", "",
        "faction\t\t\tsouthmen", "culture\t\t\tsouthern_european", "religion\t\torthodox", "",
        "faction\t\t\tslave", "culture\t\t\tsouthern_european", "religion\t\tcatholic",
        "special_faction_type\tslave",
    })));
    set(GameFile::DescrRebelFactions, bytes(lines({"rebel_type\t\tbrigands", "category\t\tpeasant_revolt"})));
    set(GameFile::DescrReligions, bytes(lines({"religions", "{", "\tcatholic", "\torthodox", "}"})));
    set(GameFile::ExportDescrBuildings, bytes(lines({"building core_building", "{", "\tlevels wooden_pallisade", "}"})));
    return files;
}

// What campaign_check prints for the mod, in its order: every finding of the mod, with the line
// or position it gives.
inline const std::vector<std::string> checkModFindings = {
    "erreur: data/world/maps/base/descr_regions.txt:11: la faction d'origine ghosts de la région East_Land n'existe pas",
    "erreur: data/world/maps/base/descr_regions.txt:11: la région East_Land n'a pas de ville sur la carte (un de ses "
    "pixels : 8, 0)",
    "erreur: data/world/maps/base/descr_regions.txt:20: le port de la région Hill_Land ne touche pas la mer (5, 1)",
    "erreur: data/world/maps/base/descr_regions.txt:29: la région West_Land n'a aucun pixel sur la carte des régions "
    "(couleur 120 120 40)",
    "erreur: data/world/maps/base/descr_regions.txt:38: la région Twin_Land a la même couleur (180 60 60) que la "
    "région North_Land",
    "erreur: data/world/maps/base/descr_regions.txt:47: la région Lake_Land a une couleur réservée aux mers et aux "
    "marqueurs (41 141 237)",
    "erreur: data/world/maps/base/descr_sounds_music_types.txt:2: le type de musique northern nomme la région "
    "Old_Land, qui n'existe pas",
    "erreur: data/world/maps/base/descr_sounds_music_types.txt:7: le type de musique southern nomme la faction "
    "ghosts, qui n'existe pas",
    "erreur: data/world/maps/base/map_heights.tga: la carte des hauteurs mesure 20 × 13 au lieu de 21 × 13 (deux "
    "fois la carte des régions, plus un)",
    "erreur: data/world/maps/base/map_regions.tga (7, 0): la couleur 250 200 10 n'appartient à aucune région (4 "
    "pixels)",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_mercenaries.txt:2: le groupe de mercenaires North_Pool "
    "nomme la région Old_Land, qui n'existe pas",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_strat.txt:3: la faction southmen est jouable mais n'a "
    "ni ville ni personnage",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_strat.txt:19: la ressource gold est hors de la carte "
    "(12, 3)",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_strat.txt:32: le personnage Berold de la faction "
    "northmen est en mer (0, 4)",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_strat.txt:36: le personnage Dunstan de la faction "
    "northmen est hors de la carte (15, 2)",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt:2: les conditions de victoire de la "
    "faction northmen demandent la région Old_Land, qui n'existe pas",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt:4: les conditions de victoire de la "
    "faction northmen demandent de survivre à la faction ghosts, qui n'existe pas",
    "erreur: data/world/maps/campaign/imperial_campaign/descr_win_conditions.txt:8: les conditions de victoire "
    "nomment la faction ghosts, qui n'existe pas",
    "avertissement: data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin: la ville Eastburg de "
    "la région East_Land n'a pas de nom affiché",
    "avertissement: data/text/imperial_campaign_regions_and_settlement_names.txt.strings.bin: l'entrée n° 13, "
    "Old_Land, ne nomme aucune région ni aucune ville",
    "avertissement: data/world/maps/base/descr_regions.txt:11: les religions de la région East_Land font 90 % et non "
    "100 %",
    "avertissement: data/world/maps/base/map_climates.tga (4, 5): la couleur 1 2 3 n'est aucun climat de la légende "
    "(3 pixels)",
    "avertissement: data/world/maps/base/map_features.tga (2, 4): la couleur 128 128 128 n'est aucun élément de la "
    "légende (1 pixel)",
    "avertissement: data/world/maps/base/map_ground_types.tga (10, 2): la couleur 7 7 7 n'est aucun type de terrain "
    "de la légende (1 pixel)",
    "avertissement: data/world/maps/base/map_regions.tga (6, 0): la région Hill_Land a une autre ville sur la carte, "
    "que l'éditeur ignore (6, 0)",
    "avertissement: data/world/maps/campaign/imperial_campaign/descr_strat.txt:18: la ressource fish est en mer (0, 2)",
    "avertissement: data/world/maps/campaign/imperial_campaign/descr_strat.txt:20: la ressource silver est sur la "
    "case d'une autre ressource et sera ignorée (4, 4)",
};

// Writes the mod under `dir`; false when a file could not be written.
inline bool writeCheckMod(const std::filesystem::path& dir)
{
    const std::vector<std::vector<std::uint8_t>> files = checkModFiles();
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string relative(GameFiles[i]);
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        const std::filesystem::path path = dir / relative;
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        if (!platform::writeFileAtomically(path.string(), files[i]))
            return false;
    }
    return true;
}

} // namespace campaign::testing
