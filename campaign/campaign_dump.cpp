// JSON output of the campaign model.
#include "campaign_dump.h"

#include "campaign/json_writer.h"
#include "campaign/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace campaign {

namespace {

// The file goes to the writer along with the text, so that bytes that are not UTF-8 can be put
// down to the file they came from.
void field(Json& j, std::string_view name, std::string_view value, GameFile from) { j.key(name).string(value, from); }
// Numbers carry no file. Arguments convert to long long, so a bool comes out as 0 or 1 and a
// fraction would be cut off. A std::string passed without its GameFile does not compile, so a
// forgotten source file shows at once.
void field(Json& j, std::string_view name, long long value) { j.key(name).number(value); }

// Takes whatever a range-for can walk; an empty one gives an empty array.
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
    // No key is written here: the caller has either just written one, as faction() does, or opened
    // an array, as list() does. A key at this point would break both uses.
    j.open('{');
    field(j, "name", r.name, from);
    field(j, "displayName", r.displayName, GameFile::ReligionsStrings);
    j.close('}');
}

// Unlike religion(), writes its own key, because a faction holds two of these objects under
// different names.
void winConditions(Json& j, std::string_view name, const WinConditions& w)
{
    j.key(name).open('{');
    field(j, "takeRegions", w.takeRegions);
    field(j, "holdRegions", w.holdRegions, GameFile::DescrWinConditions);
    field(j, "outlive", w.outlive, GameFile::DescrWinConditions);
    j.close('}');
}

// Passed to list() as its item writer, hence the (Json&, item) signature and the object without a
// key.
void region(Json& j, const Region& r)
{
    j.open('{');
    field(j, "name", r.name, GameFile::DescrRegions);
    field(j, "legion", r.legion, GameFile::DescrRegions);
    field(j, "displayName", r.displayName, GameFile::RegionAndSettlementNamesStrings);
    // The nested object keeps the settlement's keys apart from the region's: name, displayName and
    // creatorFaction occur in both.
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
    // The settlement's creatorFaction above comes from descr_strat, this one from descr_regions,
    // so the two can differ and are both kept.
    field(j, "creatorFaction", r.creatorFaction, GameFile::DescrRegions);
    field(j, "ownerFaction", r.ownerFaction, GameFile::DescrStrat);
    field(j, "rebelType", r.rebelType, GameFile::DescrRegions);
    field(j, "mercenaryPool", r.mercenaryPool, GameFile::DescrMercenaries);
    field(j, "musicType", r.musicType, GameFile::DescrSoundsMusicTypes);
    field(j, "colour", r.colour);
    field(j, "resources", r.resources, GameFile::DescrRegions);
    field(j, "triumphValue", r.triumphValue);
    field(j, "farmingLevel", r.farmingLevel);
    // Shares are told apart by position only, so their order is part of the output.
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
    // religion() writes only the object, so its key has to come first.
    j.key("religion");
    // This name was read from the faction's own line, so bad bytes in it must not be blamed on the
    // religions file.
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
    // The stored count is written as it is, even when it exceeds what the array can hold; only the
    // loop below is limited.
    field(j, "familyTreeCount", f.familyTreeCount);
    j.key("familyTree").open('[');
    // Bounded by both the count and the container: a count of 5 over 3 slots writes 3 entries, and
    // a zero or negative count writes none. The cast keeps the comparison between signed values.
    for (int i = 0; i < f.familyTreeCount && i < int(f.familyTree.size()); ++i) {
        const FamilyTreeLine& line = f.familyTree[std::size_t(i)];
        j.open('{');
        field(j, "nameCount", line.nameCount);
        j.key("names").open('[');
        // Same double limit as for the tree lines, so nameCount may be larger than the number of
        // names that follow it.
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
    // Only the first unitCount slots are written, and never more than the army has; slots past the
    // count are left out without a trace.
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

// Writes a square array of rows, a being the row and b the column. Both (a, b) and (b, a) are
// written, so a matrix that is not symmetric keeps both values.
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

// Calls write once per item, in container order. Each call must write exactly one JSON value
// without a key, since it lands directly in the array.
template <typename List, typename Write>
void list(Json& j, std::string_view name, const List& items, Write write)
{
    j.key(name).open('[');
    for (const auto& item : items)
        write(j, item);
    j.close(']');
}

} // namespace

namespace {

constexpr std::uint64_t fnvOffset = 1469598103934665603ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

// Feeds the three low bytes of a pixel, lowest first: 0x112233 goes in as 33, 22, 11. Bits above
// the 24th are ignored, so pixels that differ only there hash alike. The product wraps modulo
// 2^64, as unsigned arithmetic guarantees.
std::uint64_t mixPixel(std::uint64_t hash, platform::Pixel p)
{
    hash = (hash ^ (p & 0xFF)) * fnvPrime;
    hash = (hash ^ ((p >> 8) & 0xFF)) * fnvPrime;
    return (hash ^ ((p >> 16) & 0xFF)) * fnvPrime;
}

// One layer being hashed: the pixels still to go and the hash so far.
struct Lane {
    // Half-open range: the lane is finished when at reaches end.
    const platform::Pixel* at;
    const platform::Pixel* end;
    std::uint64_t hash;
    // Index of the result in the caller's order, needed because sorting and lane swaps lose the
    // original position.
    std::size_t layer;
};

// Advances the first N lanes by run pixels each. Every one of them must have at least run pixels
// left, as nothing is checked here. N is a template parameter so that the inner loops have a
// length known at compile time.
template <std::size_t N>
void hashRun(Lane* lanes, std::size_t run)
{
    // Works on local copies, so the hot loop need not write back through lanes at each pixel.
    std::uint64_t hash[N];
    for (std::size_t k = 0; k < N; ++k)
        hash[k] = lanes[k].hash;
    for (std::size_t i = 0; i < run; ++i)
        for (std::size_t k = 0; k < N; ++k)
            hash[k] = mixPixel(hash[k], lanes[k].at[i]);
    for (std::size_t k = 0; k < N; ++k) {
        lanes[k].hash = hash[k];
        lanes[k].at += run;
    }
}

} // namespace

// FNV-1a is one chain of multiplications, each waiting for the one before; hashing up to four
// layers in one loop keeps the multiplier busy with independent chains, which makes the checksums
// of a large map about four times as fast as one layer after another, with the same values.
std::vector<std::uint64_t> layerChecksums(std::span<const platform::Image> layers)
{
    // Layers without pixels never enter a lane and keep this starting value as their checksum.
    std::vector<std::uint64_t> sums(layers.size(), fnvOffset);
    std::vector<std::size_t> waiting;
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (!layers[l].pixels().empty())
            waiting.push_back(l);
    // Largest first, so that the long layers share the loop with each other for as long as possible.
    std::stable_sort(waiting.begin(), waiting.end(), [&](std::size_t a, std::size_t b) {
        // The order affects speed only: each layer has its own hash and its own result slot.
        return layers[a].pixels().size() > layers[b].pixels().size();
    });
    // Tied to the switch below: a larger width needs more cases, because default advances a single
    // lane.
    constexpr std::size_t width = 4;
    Lane lanes[width];
    // Lanes 0 to busy - 1 are in use; next is the first entry of waiting not yet given a lane.
    std::size_t busy = 0, next = 0;
    for (;;) {
        while (busy < width && next < waiting.size()) {
            const std::vector<platform::Pixel>& pixels = layers[waiting[next]].pixels();
            // The lane points straight into the image's pixels, so the images must not change
            // while the loop runs.
            lanes[busy++] = {pixels.data(), pixels.data() + pixels.size(), fnvOffset, waiting[next]};
            ++next;
        }
        // Still no busy lane after refilling means that nothing is waiting either.
        if (busy == 0)
            return sums;
        // The run is the shortest remainder among busy lanes, so none is read past its end and at
        // least one finishes per pass. With 10, 6, 6 and 2 pixels left, the run is 2, leaving 8,
        // 4, 4 and a free lane.
        std::size_t run = std::size_t(lanes[0].end - lanes[0].at);
        for (std::size_t k = 1; k < busy; ++k)
            run = std::min(run, std::size_t(lanes[k].end - lanes[k].at));
        switch (busy) {
        case 4: hashRun<4>(lanes, run); break;
        case 3: hashRun<3>(lanes, run); break;
        case 2: hashRun<2>(lanes, run); break;
        default: hashRun<1>(lanes, run); break;
        }
        // Finished lanes give their place to the last busy one.
        for (std::size_t k = busy; k-- > 0;)
            if (lanes[k].at == lanes[k].end) {
                sums[lanes[k].layer] = lanes[k].hash;
                // Going down from the last lane, the one moved in has already been checked in this
                // pass. With three busy and lanes 0 and 2 finished, lane 2 is dropped first, then
                // lane 1 moves to 0. The sum must be stored before this overwrites the lane.
                lanes[k] = lanes[--busy];
            }
    }
}

std::uint64_t layerChecksum(const platform::Image& layer)
{
    return layerChecksums(std::span(&layer, 1)).front();
}

std::string notUtf8Warning(GameFile file)
{
    return "Le fichier " + std::string(gameFilePath(file)) +
           " contient des octets qui ne sont pas de l'UTF-8 : le JSON les remplace par U+FFFD.";
}

// Writes the whole model as one object, then, if notUtf8 is not null, reports where bytes that are
// not UTF-8 were met.
std::string dumpCampaign(const CampaignData& data, NotUtf8* notUtf8)
{
    Json j;
    j.open('{');
    // The folder comes from no game file, so there is no GameFile to give.
    j.key("modFolder").string(data.modFolder, std::nullopt);
    list(j, "religions", data.religions,
         [](Json& o, const Religion& r) { religion(o, r, GameFile::DescrReligions); });
    list(j, "rebelTypes", data.rebelTypes, [](Json& o, const RebelType& r) {
        o.open('{');
        field(o, "name", r.name, GameFile::DescrRebelFactions);
        field(o, "displayName", r.displayName, GameFile::RebelFactionDescrStrings);
        o.close('}');
    });
    // faction and region already have the signature list() expects; religion() needs a lambda for
    // its third argument.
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
    // From here on o is the options, whereas in the lambdas above it is the writer.
    const CampaignOptions& o = data.options;
    field(j, "startYear", o.startYear);
    field(j, "startSeason", o.startSeason, GameFile::DescrStrat);
    field(j, "endYear", o.endYear);
    field(j, "endSeason", o.endSeason, GameFile::DescrStrat);
    // Written with real(), as field() would turn it into a long long and lose the fraction.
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
    // Computed in one call before the loop so that the layers are hashed side by side; sums[l]
    // belongs to images[l].
    const std::vector<std::uint64_t> sums = layerChecksums(data.layers.images);
    for (std::size_t l = 0; l < data.layers.images.size(); ++l) {
        const platform::Image& layer = data.layers.images[l];
        j.open('{');
        field(j, "width", layer.width());
        field(j, "height", layer.height());
        char hex[24];
        // Padded to 16 digits, so 255 gives 00000000000000ff; with the final zero that is 17
        // bytes, within the buffer. The cast matches %llx where uint64_t is another type.
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sums[l]));
        // A string, because many JSON readers store numbers as doubles, which are exact only up to
        // 2^53.
        j.key("checksum").string(hex, std::nullopt);
        j.close('}');
    }
    j.close(']');
    j.close('}');
    j.text += '\n';
    if (notUtf8) {
        *notUtf8 = NotUtf8();
        // The flags are indexed by GameFile value, so each file is listed at most once, in enum
        // order.
        for (std::size_t f = 0; f < gameFileCount; ++f)
            if (j.notUtf8Files[f])
                notUtf8->files.push_back(GameFile(f));
        notUtf8->modFolder = j.notUtf8Folder;
    }
    // text is a member of j, not a local variable, so without std::move the whole output would be
    // copied.
    return std::move(j.text);
}

} // namespace campaign
