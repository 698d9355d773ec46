// Any bytes read as the text files the campaign check reads again: every file scanned without a
// fault, lines that exist in the bytes, and findings that print as valid UTF-8.
#include "campaign/campaign_check.h"
#include "campaign/check_sources.h"
#include "campaign/testing/utf8_check.h"
#include "fuzz/require.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace campaign;

// Two regions on a 4 × 3 map and two factions, for names in the files to match or not.
CampaignData fixedModel()
{
    CampaignData d;
    d.religions = {{"faith", "Foi"}};
    for (const char* name : {"North", "South"}) {
        Region r;
        r.name = name;
        r.settlement.name = std::string(name) + "burg";
        r.colour = colourFromRgb(name[0], 10, 10);
        d.regions.push_back(r);
    }
    for (const char* name : {"kestrel", "slave"}) {
        Faction f;
        f.name = name;
        f.playability = std::int8_t(Playability::Playable);
        d.factions.push_back(f);
    }
    d.layers[LayerIndex::Regions] = platform::Image(4, 3, pixelFromColour(d.regions[0].colour));
    d.layers[LayerIndex::SettlementsAndPorts] = platform::Image(4, 3, pixelFromColour(overlaySettlementsBackground));
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    SourceBytes bytes{};
    bytes.fill(file);
    const CheckSources sources = parseCheckSources(bytes);
    // Every line number is one the bytes have: at most one more than their line ends.
    const int lines = 1 + int(std::count_if(file.begin(), file.end(), [](std::uint8_t b) {
                          return b == '\r' || b == '\n' || b == '\0';
                      }));
    const auto inside = [&](const auto& list) {
        for (const auto& entry : list)
            require(entry.line >= 1 && entry.line <= lines);
    };
    inside(sources.regionKeys);
    inside(sources.listedFactions);
    inside(sources.factionBlocks);
    inside(sources.resources);
    inside(sources.ignoredResources);
    inside(sources.characters);
    inside(sources.winFactions);
    for (const auto& list : {sources.winRegions[0], sources.winRegions[1], sources.winOutlive[0], sources.winOutlive[1]})
        inside(list);
    inside(sources.poolRegions);
    inside(sources.musicRegions);
    inside(sources.musicFactions);

    const std::vector<Finding> findings = checkCampaign(fixedModel(), sources);
    for (const Finding& f : findings)
        require(testing::isValidUtf8(findingLine(f)));
    require(testing::isValidUtf8(findingsJson(findings)));
    return 0;
}
