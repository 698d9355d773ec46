// The table of loading steps and the loop that runs it.
#include "campaign/loading.h"

#include "campaign/campaign_file.h"
#include "campaign/faction_files.h"
#include "campaign/map_layers.h"
#include "campaign/regions_file.h"
#include "campaign/religions_file.h"
#include "campaign/secondary_files.h"

#include <array>
#include <cstdint>

namespace campaign {

namespace {

// Each reader, once written, takes the place of its nullptr. The order is a dependency order:
// descr_regions.txt needs the religion count, the music and mercenary files the regions and
// factions, descr_strat.txt the factions and regions, and the scan the region colours.
constexpr std::array<LoadingStep, 17> steps = {{
    {StepId::Religions, noProgress, 2, &readReligions},
    {StepId::RebelTypes, noProgress, 5, &readRebelTypes},
    {StepId::Factions, noProgress, 10, &readFactions},
    {StepId::Regions, noProgress, 12, &readRegionsFile},
    {StepId::RegionNames, noProgress, 14, &readRegionNames},
    {StepId::MercenaryPools, noProgress, 17, &readMercenaries},
    {StepId::MusicTypes, noProgress, 18, &readMusicTypes},
    {StepId::Buildings, noProgress, noProgress, &readBuildings},
    {StepId::VictoryConditions, noProgress, noProgress, &readWinConditions},
    {StepId::Campaign, noProgress, noProgress, &readCampaignFile},
    {StepId::MapClimates, 24, noProgress, &readMapClimates},
    {StepId::MapGroundTypes, 26, noProgress, &readMapGroundTypes},
    {StepId::MapHeights, 28, noProgress, &readMapHeights},
    {StepId::MapRegions, 30, noProgress, &readMapRegions},
    {StepId::MapFeatures, 32, 36, &readMapFeatures},
    {StepId::SettlementsAndPorts, noProgress, noProgress, &scanSettlements},
    {StepId::Overlays, noProgress, 100, &buildOverlays},
}};

} // namespace

std::span<const LoadingStep> loadingSteps() { return steps; }

bool fillsEditorLists(StepId id)
{
    switch (id) {
    case StepId::Religions:
    case StepId::RebelTypes:
    case StepId::Factions:
    case StepId::RegionNames:
    case StepId::MercenaryPools:
    case StepId::MusicTypes:
        return true;
    default:
        return false;
    }
}

int scanProgress(int row, int height)
{
    if (height <= 0)
        return 36;
    // In 64 bits: 63 × row overflows an int past 34 million rows.
    return 36 + int((std::int64_t(63) * row) / height);
}

bool runLoading(CampaignData& data, const ResolvedFiles& files, LoadingReport& report,
                std::span<const LoadingStep> sequence)
{
    for (const LoadingStep& step : sequence) {
        if (step.id == StepId::MapClimates)
            report.beforeMapLayers();
        if (step.progressBefore != noProgress)
            report.progress(step.progressBefore);
        if (step.read) {
            if (std::optional<std::string> failure = step.read(data, files, report)) {
                report.fatal(*failure);
                return false;
            }
        }
        // The matrices are indexed by faction position, so they follow the list whoever read it.
        if (step.id == StepId::Factions) {
            data.standings.resize(data.factions.size());
            data.relationships.resize(data.factions.size());
        }
        if (step.progressAfter != noProgress)
            report.progress(step.progressAfter);
        report.stepDone(step.id);
    }
    return true;
}

bool runLoading(CampaignData& data, const ResolvedFiles& files, LoadingReport& report)
{
    return runLoading(data, files, report, loadingSteps());
}

} // namespace campaign
