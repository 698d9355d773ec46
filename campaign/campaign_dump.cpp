// JSON output of the campaign model.
#include "campaign_dump.h"

#include "campaign/json_writer.h"
#include "campaign/utf8.h"

#include <array>
#include <cstdio>
#include <optional>
#include <initializer_list>
#include <string_view>

namespace campaign {

namespace {

void field(Json& j, std::string_view name, std::string_view value, GameFile from) { j.key(name).string(value, from); }
void field(Json& j, std::string_view name, long long value) { j.key(name).number(value); }

template <typename Array>
void numbers(Json& j, std::string_view name, const Array& values)
{
    j.key(name).open('[');
    for (auto v : values)
        j.number(v);
    j.close(']');
}

// `from`: where its name was read, descr_religions.txt or the faction's own religion line.
void religion(Json& j, const Religion& r, GameFile from)
{
    j.open('{');
    field(j, "name", r.name, from);
    field(j, "displayName", r.displayName, GameFile::ReligionsStrings);
    j.close('}');
}

void winConditions(Json& j, std::string_view name, const WinConditions& w)
{
    j.key(name).open('{');
    field(j, "takeRegions", w.takeRegions);
    field(j, "holdRegions", w.holdRegions, GameFile::DescrWinConditions);
    field(j, "outlive", w.outlive, GameFile::DescrWinConditions);
    j.close('}');
}

void region(Json& j, const Region& r)
{
    j.open('{');
    field(j, "name", r.name, GameFile::DescrRegions);
    field(j, "legion", r.legion, GameFile::DescrRegions);
    field(j, "displayName", r.displayName, GameFile::RegionAndSettlementNamesStrings);
    j.key("settlement").open('{');
    const Settlement& s = r.settlement;
    field(j, "x", s.x);
    field(j, "y", s.y);
    field(j, "name", s.name, GameFile::DescrRegions);
    field(j, "displayName", s.displayName, GameFile::RegionAndSettlementNamesStrings);
    field(j, "isCastle", s.isCastle);
    field(j, "population", s.population);
    field(j, "level", s.level);
    field(j, "buildings", s.buildings, GameFile::DescrStrat);
    field(j, "creatorFaction", s.creatorFaction, GameFile::DescrStrat);
    j.close('}');
    field(j, "portX", r.portX);
    field(j, "portY", r.portY);
    field(j, "creatorFaction", r.creatorFaction, GameFile::DescrRegions);
    field(j, "ownerFaction", r.ownerFaction, GameFile::DescrStrat);
    field(j, "rebelType", r.rebelType, GameFile::DescrRegions);
    field(j, "mercenaryPool", r.mercenaryPool, GameFile::DescrMercenaries);
    field(j, "musicType", r.musicType, GameFile::DescrSoundsMusicTypes);
    field(j, "colour", r.colour);
    field(j, "resources", r.resources, GameFile::DescrRegions);
    field(j, "triumphValue", r.triumphValue);
    field(j, "farmingLevel", r.farmingLevel);
    numbers(j, "religionShares", r.religionShares);
    j.close('}');
}

void faction(Json& j, const Faction& f)
{
    j.open('{');
    field(j, "name", f.name, GameFile::DescrSmFactions);
    field(j, "displayName", f.displayName, GameFile::ExpandedStrings);
    field(j, "eventKeyword", f.eventKeyword, GameFile::DescrSmFactions);
    field(j, "eventArgument", f.eventArgument, GameFile::DescrSmFactions);
    field(j, "culture", f.culture, GameFile::DescrSmFactions);
    field(j, "musicType", f.musicType, GameFile::DescrSoundsMusicTypes);
    j.key("religion");
    religion(j, f.religion, GameFile::DescrSmFactions);
    field(j, "specialFactionType", f.specialFactionType, GameFile::DescrSmFactions);
    field(j, "primaryColour", f.primaryColour);
    field(j, "secondaryColour", f.secondaryColour);
    field(j, "symbol", f.symbol, GameFile::DescrSmFactions);
    field(j, "rebelSymbol", f.rebelSymbol, GameFile::DescrSmFactions);
    field(j, "loadingLogo", f.loadingLogo, GameFile::DescrSmFactions);
    field(j, "standardIndex", f.standardIndex);
    field(j, "logoIndex", f.logoIndex, GameFile::DescrSmFactions);
    field(j, "smallLogoIndex", f.smallLogoIndex, GameFile::DescrSmFactions);
    field(j, "triumphValue", f.triumphValue);
    field(j, "customBattleAvailability", f.customBattleAvailability);
    field(j, "canSap", f.canSap);
    field(j, "prefersNavalInvasions", f.prefersNavalInvasions);
    field(j, "canHavePrincess", f.canHavePrincess);
    field(j, "hasFamilyTree", f.hasFamilyTree);
    field(j, "canTransmitPlague", f.canTransmitPlague);
    field(j, "disbandToPools", f.disbandToPools);
    field(j, "canBuildSiegeTowers", f.canBuildSiegeTowers);
    j.key("horde").open('{');
    const HordeSettings& h = f.horde;
    field(j, "minUnits", h.minUnits);
    field(j, "maxUnits", h.maxUnits);
    field(j, "maxUnitsReductionEveryHorde", h.maxUnitsReductionEveryHorde);
    field(j, "unitPerSettlementPopulation", h.unitPerSettlementPopulation);
    field(j, "minNamedCharacters", h.minNamedCharacters);
    field(j, "maxPercentArmyStack", h.maxPercentArmyStack);
    numbers(j, "disbandPercent", h.disbandPercent);
    field(j, "units", h.units, GameFile::DescrSmFactions);
    j.close('}');
    field(j, "playability", f.playability);
    field(j, "undiscovered", f.undiscovered);
    field(j, "deadUntil", f.deadUntil);
    field(j, "reEmergent", f.reEmergent);
    field(j, "aiLabel", f.aiLabel, GameFile::DescrStrat);
    field(j, "aiEconomy", f.aiEconomy, GameFile::DescrStrat);
    field(j, "aiMilitary", f.aiMilitary, GameFile::DescrStrat);
    field(j, "denari", f.denari);
    field(j, "denariKingsPurse", f.denariKingsPurse);
    field(j, "familyTreeCount", f.familyTreeCount);
    j.key("familyTree").open('[');
    for (int i = 0; i < f.familyTreeCount && i < int(f.familyTree.size()); ++i) {
        const FamilyTreeLine& line = f.familyTree[std::size_t(i)];
        j.open('{');
        field(j, "nameCount", line.nameCount);
        j.key("names").open('[');
        for (int n = 0; n < line.nameCount && n < int(line.names.size()); ++n)
            j.string(line.names[std::size_t(n)], GameFile::DescrStrat);
        j.close(']');
        j.close('}');
    }
    j.close(']');
    winConditions(j, "shortCampaign", f.shortCampaign);
    winConditions(j, "longCampaign", f.longCampaign);
    j.close('}');
}

void character(Json& j, const Character& c)
{
    j.open('{');
    field(j, "name", c.name, GameFile::DescrStrat);
    field(j, "faction", c.faction, GameFile::DescrStrat);
    field(j, "subFaction", c.subFaction, GameFile::DescrStrat);
    field(j, "type", c.type);
    field(j, "isMale", c.isMale);
    field(j, "rank", c.rank);
    field(j, "age", c.age);
    field(j, "isRecord", c.isRecord);
    field(j, "status", c.status);
    field(j, "x", c.x);
    field(j, "y", c.y);
    field(j, "extraFields", c.extraFields, GameFile::DescrStrat);
    field(j, "traits", c.traits, GameFile::DescrStrat);
    field(j, "ancillaries", c.ancillaries, GameFile::DescrStrat);
    field(j, "unitCount", c.unitCount);
    j.key("army").open('[');
    for (int i = 0; i < c.unitCount && i < int(c.army.size()); ++i) {
        const ArmyUnit& u = c.army[std::size_t(i)];
        j.open('{');
        field(j, "type", u.type, GameFile::DescrStrat);
        field(j, "experience", u.experience);
        field(j, "armour", u.armour);
        field(j, "weaponLevel", u.weaponLevel);
        j.close('}');
    }
    j.close(']');
    j.close('}');
}

void matrix(Json& j, std::string_view name, const DiplomacyMatrix& m)
{
    j.key(name).open('[');
    for (std::size_t a = 0; a < m.size(); ++a) {
        j.open('[');
        for (std::size_t b = 0; b < m.size(); ++b)
            j.number(m.get(a, b));
        j.close(']');
    }
    j.close(']');
}

template <typename List, typename Write>
void list(Json& j, std::string_view name, const List& items, Write write)
{
    j.key(name).open('[');
    for (const auto& item : items)
        write(j, item);
    j.close(']');
}

} // namespace

std::uint64_t layerChecksum(const platform::Image& layer)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (platform::Pixel p : layer.pixels())
        for (int shift : {0, 8, 16}) {
            hash ^= (p >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    return hash;
}

std::string notUtf8Warning(GameFile file)
{
    return "Le fichier " + std::string(gameFilePath(file)) +
           " contient des octets qui ne sont pas de l'UTF-8 : le JSON les remplace par U+FFFD.";
}

std::string dumpCampaign(const CampaignData& data, NotUtf8* notUtf8)
{
    Json j;
    j.open('{');
    j.key("modFolder").string(data.modFolder, std::nullopt);
    list(j, "religions", data.religions,
         [](Json& o, const Religion& r) { religion(o, r, GameFile::DescrReligions); });
    list(j, "rebelTypes", data.rebelTypes, [](Json& o, const RebelType& r) {
        o.open('{');
        field(o, "name", r.name, GameFile::DescrRebelFactions);
        field(o, "displayName", r.displayName, GameFile::RebelFactionDescrStrings);
        o.close('}');
    });
    list(j, "factions", data.factions, faction);
    list(j, "regions", data.regions, region);
    list(j, "mercenaryPools", data.mercenaryPools, [](Json& o, const MercenaryPool& p) {
        o.open('{');
        field(o, "name", p.name, GameFile::DescrMercenaries);
        field(o, "units", p.units, GameFile::DescrMercenaries);
        field(o, "unitDetails", p.unitDetails, GameFile::DescrMercenaries);
        o.close('}');
    });
    list(j, "musicTypes", data.musicTypes,
         [](Json& o, const std::string& m) { o.string(m, GameFile::DescrSoundsMusicTypes); });
    list(j, "buildings", data.buildings, [](Json& o, const Building& b) {
        o.open('{');
        field(o, "name", b.name, GameFile::ExportDescrBuildings);
        field(o, "levels", b.levels, GameFile::ExportDescrBuildings);
        o.close('}');
    });
    list(j, "resources", data.resources, [](Json& o, const Resource& r) {
        o.open('{');
        field(o, "x", r.x);
        field(o, "y", r.y);
        field(o, "name", r.name, GameFile::DescrStrat);
        o.close('}');
    });
    list(j, "characters", data.characters, character);
    j.key("options").open('{');
    const CampaignOptions& o = data.options;
    field(j, "startYear", o.startYear);
    field(j, "startSeason", o.startSeason, GameFile::DescrStrat);
    field(j, "endYear", o.endYear);
    field(j, "endSeason", o.endSeason, GameFile::DescrStrat);
    j.key("timescale").real(o.timescale);
    field(j, "brigandSpawnValue", o.brigandSpawnValue);
    field(j, "pirateSpawnValue", o.pirateSpawnValue);
    field(j, "otherHeaderLines", o.otherHeaderLines, GameFile::DescrStrat);
    field(j, "freeUpkeepForts", o.freeUpkeepForts);
    field(j, "script", o.script, GameFile::DescrStrat);
    j.key("regionsSection").open('[');
    for (const std::string& line : o.regionsSection)
        j.string(line, GameFile::DescrStrat);
    j.close(']');
    j.close('}');
    matrix(j, "standings", data.standings);
    matrix(j, "relationships", data.relationships);
    j.key("layers").open('[');
    for (const platform::Image& layer : data.layers.images) {
        j.open('{');
        field(j, "width", layer.width());
        field(j, "height", layer.height());
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(layerChecksum(layer)));
        j.key("checksum").string(hex, std::nullopt);
        j.close('}');
    }
    j.close(']');
    j.close('}');
    j.text += '\n';
    if (notUtf8) {
        *notUtf8 = NotUtf8();
        for (std::size_t f = 0; f < gameFileCount; ++f)
            if (j.notUtf8Files[f])
                notUtf8->files.push_back(GameFile(f));
        notUtf8->modFolder = j.notUtf8Folder;
    }
    return j.text;
}

} // namespace campaign
