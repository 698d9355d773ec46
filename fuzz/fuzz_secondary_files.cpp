// Any bytes read as the four secondary files; what the writers make of the result reads back the same.
#include "campaign/secondary_files.h"
#include "fuzz/require.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace campaign;

// Four regions and one faction of each playability, the names a file may or may not use.
CampaignData fixedModel()
{
    CampaignData d;
    for (const char* name : {"North", "South", "East", "West"}) {
        Region r;
        r.name = name;
        d.regions.push_back(r);
    }
    const std::pair<const char*, Playability> factions[] = {{"kestrel", Playability::Playable},
                                                            {"ollvane", Playability::Unlockable},
                                                            {"slave", Playability::Nonplayable},
                                                            {"brannock", Playability::NotListed}};
    for (const auto& [name, playability] : factions) {
        Faction f;
        f.name = name;
        f.playability = std::int8_t(playability);
        d.factions.push_back(f);
    }
    return d;
}

// Counts what it is told: what the writers make must read back without a warning.
struct CountingReport : LoadingReport {
    void progress(int) override {}
    void warning(const std::string&) override { ++warnings; }
    void fatal(const std::string&) override { ++warnings; }
    int warnings = 0;
};

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What readCleanLine can hand over, apart from the tabs that join list fields.
bool clean(std::string_view s)
{
    return s.find_first_of(std::string_view("\r\n;\0", 4)) == std::string_view::npos;
}

bool isWholeNumber(std::string_view s)
{
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && std::to_string(value) == s;
}

// Counts below 1 are written as no count and read back as the default, and a key that looks like a
// number would be taken for the count of the key before it: only other hold lists come back whole.
bool holdListSurvives(const std::string& hold, int byDefault)
{
    std::size_t start = 0;
    while (start < hold.size()) {
        std::size_t end = hold.find('\t', start);
        if (end == std::string::npos)
            end = hold.size();
        const std::string_view entry(hold.data() + start, end - start);
        const std::size_t comma = entry.rfind(',');
        require(comma != std::string_view::npos);
        const int count = std::atoi(std::string(entry.substr(comma + 1)).c_str());
        if ((count < 1 && count != byDefault) || isWholeNumber(entry.substr(0, comma)))
            return false;
        start = end + 1;
    }
    return true;
}

void checkMercenaries(std::span<const std::uint8_t> file)
{
    CampaignData read = fixedModel();
    parseMercenaries(file, read);
    for (const MercenaryPool& p : read.mercenaryPools)
        require(clean(p.name) && p.name.find('\t') == std::string::npos && clean(p.units) && clean(p.unitDetails));

    CampaignData back = fixedModel();
    parseMercenaries(bytesOf(encodeMercenaries(read)), back);
    std::vector<MercenaryPool> written;
    for (const MercenaryPool& p : read.mercenaryPools)
        for (const Region& r : read.regions)
            if (!p.name.empty() && r.mercenaryPool == p.name) {
                written.push_back(p);
                break;
            }
    require(back.mercenaryPools == written);
    require(back.regions == read.regions);
}

void checkMusicTypes(std::span<const std::uint8_t> file)
{
    CampaignData read = fixedModel();
    parseMusicTypes(file, read);
    for (const std::string& t : read.musicTypes)
        require(clean(t));

    CampaignData back = fixedModel();
    parseMusicTypes(bytesOf(encodeMusicTypes(read)), back);
    require(back.musicTypes == read.musicTypes);
    require(back.regions == read.regions);
    require(back.factions == read.factions);
}

void checkBuildings(std::span<const std::uint8_t> file)
{
    CampaignData read;
    parseBuildings(file, read);
    for (const Building& b : read.buildings)
        require(clean(b.name) && clean(b.levels));
}

void checkWinConditions(std::span<const std::uint8_t> file)
{
    CampaignData read = fixedModel();
    CountingReport report;
    parseWinConditions(file, read, report);

    CampaignData back = fixedModel();
    CountingReport again;
    parseWinConditions(bytesOf(encodeWinConditions(read)), back, again);
    require(again.warnings == 0);
    for (std::size_t i = 0; i < read.factions.size(); ++i) {
        const Faction& f = read.factions[i];
        const Faction& b = back.factions[i];
        // A faction that is not playable is written only when it has conditions; empty ones read
        // back the same either way.
        if (f.playability != std::int8_t(Playability::Playable) &&
            f.playability != std::int8_t(Playability::Unlockable) && f.longCampaign == WinConditions{} &&
            f.shortCampaign == WinConditions{}) {
            require(b == fixedModel().factions[i]);
            continue;
        }
        require(b.longCampaign.takeRegions == f.longCampaign.takeRegions &&
                b.longCampaign.outlive == f.longCampaign.outlive);
        require(b.shortCampaign.takeRegions == f.shortCampaign.takeRegions &&
                b.shortCampaign.outlive == f.shortCampaign.outlive);
        if (holdListSurvives(f.longCampaign.holdRegions, 0))
            require(b.longCampaign.holdRegions == f.longCampaign.holdRegions);
        if (holdListSurvives(f.shortCampaign.holdRegions, -1))
            require(b.shortCampaign.holdRegions == f.shortCampaign.holdRegions);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    checkMercenaries(file);
    checkMusicTypes(file);
    checkBuildings(file);
    checkWinConditions(file);
    return 0;
}
