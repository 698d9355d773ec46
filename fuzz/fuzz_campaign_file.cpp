// Any bytes read as descr_strat.txt over a small fixed model: never a crash, never a broken limit.
#include "campaign/campaign_file.h"
#include "fuzz/require.h"

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

namespace {

// Runs the fuzzer's bytes through parseCampaignFile on a copy of one prebuilt model and checks the
// outcome with require. The model is built once and kept const, so every run starts from the same
// state and a refused file can be compared with it. A true result from the parser means a fatal
// message and ends the run after that comparison; otherwise the checks go on to the table sizes,
// the faction pairs and the limits of each kind of record.
struct QuietReport : campaign::LoadingReport {
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string&) override {}
};

// The factions and regions the earlier readers would leave, with a slave faction for sub_faction.
campaign::CampaignData model()
{
    campaign::CampaignData data;
    for (const char* name : {"england", "france", "slave"}) {
        campaign::Faction f;
        f.name = name;
        f.displayName = name;
        data.factions.push_back(f);
    }
    // The repeated name gives the parser a region list where one name has two matches.
    for (const char* name : {"London_Province", "Paris_Province", "London_Province"}) {
        campaign::Region r;
        r.name = name;
        data.regions.push_back(r);
    }
    // Sized once the factions are in, since both tables must match their count, here 3.
    data.standings.resize(data.factions.size());
    data.relationships.resize(data.factions.size());
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    using namespace campaign;
    static const CampaignData fresh = model();
    CampaignData data = fresh;
    QuietReport report;
    if (parseCampaignFile(data, {bytes, size}, report)) {
        // A fatal message leaves the model exactly as it was given.
        require(data.factions == fresh.factions && data.regions == fresh.regions && data.characters.empty() &&
                data.resources.empty() && data.options == fresh.options && data.standings == fresh.standings &&
                data.relationships == fresh.relationships);
        return 0;
    }

    // A file may change factions and regions but not add or remove them: 3 of each must remain.
    require(data.factions.size() == fresh.factions.size() && data.regions.size() == fresh.regions.size());
    require(data.standings.size() == data.factions.size() && data.relationships.size() == data.factions.size());
    // Visits both orders of a pair and the diagonal, so the range check covers each cell.
    for (std::size_t a = 0; a < data.factions.size(); ++a)
        for (std::size_t b = 0; b < data.factions.size(); ++b) {
            require(data.standings.get(a, b) == data.standings.get(b, a));
            require(data.relationships.get(a, b) == data.relationships.get(b, a));
            require(data.relationships.get(a, b) >= -1 && data.relationships.get(a, b) <= 1);
        }
    require(data.options.freeUpkeepForts >= -1 && data.options.freeUpkeepForts <= maxFreeUpkeepForts);

    for (const Faction& f : data.factions) {
        require(f.playability >= 0 && f.playability <= 3);
        require(f.familyTreeCount >= 0 && f.familyTreeCount <= maxFamilyTreeLines);
        for (int i = 0; i < f.familyTreeCount; ++i)
            require(f.familyTree[i].nameCount >= minFamilyTreeNames && f.familyTree[i].nameCount <= maxFamilyTreeNames);
        // Slots past the count must equal a default line: with a count of 2, anything left in slot
        // 2 or later fails.
        for (int i = f.familyTreeCount; i < familyTreeSlots; ++i)
            require(f.familyTree[i] == FamilyTreeLine());
    }
    for (const Region& r : data.regions) {
        require(r.ownerFaction.empty() || findByName(data.factions, r.ownerFaction));
        require(r.settlement.level >= 0 && r.settlement.level <= 5);
        require(r.settlement.isCastle == 0 || r.settlement.isCastle == 1);
    }
    for (const Character& c : data.characters) {
        require(findByName(data.factions, c.faction) != nullptr);
        require(c.unitCount >= 0 && c.unitCount <= maxArmyUnits);
        for (int i = c.unitCount; i < maxArmyUnits; ++i)
            require(c.army[i] == ArmyUnit());
        // The stored number must be the unknown marker or a type that has a keyword.
        require(c.type == unknownCharacterType || !keywordOf(CharacterType(c.type)).empty());
    }
    std::set<std::pair<std::int32_t, std::int32_t>> positions;
    // insert gives false in second for a pair already present, so two resources at (5, 7) fail
    // here.
    for (const Resource& r : data.resources)
        require(positions.insert({r.x, r.y}).second);
    return 0;
}
