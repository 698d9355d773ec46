// Loading a large generated campaign (about 1000 × 1000 tiles, 199 regions): each step of the
// loading sequence, and the whole, as a ratio to reading the same bytes the way cat reads them
// (from start to end into one buffer used again for every read).
#include "large_campaign.h"
#include "median.h"

#include "platform/file_io.h"

#include <cstdio>
#include <map>
#include <vector>


namespace {

using campaign::GameFile;
using campaign::StepId;

// The files each step reads.
const std::map<StepId, std::vector<GameFile>> stepFiles = {
    {StepId::Religions, {GameFile(11), GameFile(16)}},
    {StepId::RebelTypes, {GameFile(15), GameFile(10)}},
    {StepId::Factions, {GameFile(14), GameFile(13)}},
    {StepId::Regions, {GameFile(5)}},
    {StepId::RegionNames, {GameFile(12)}},
    {StepId::MercenaryPools, {GameFile(8)}},
    {StepId::MusicTypes, {GameFile(6)}},
    {StepId::Buildings, {GameFile(17)}},
    {StepId::VictoryConditions, {GameFile(9)}},
    {StepId::Campaign, {GameFile(7)}},
    {StepId::MapClimates, {GameFile(0)}},
    {StepId::MapGroundTypes, {GameFile(1)}},
    {StepId::MapHeights, {GameFile(2)}},
    {StepId::MapRegions, {GameFile(3)}},
    {StepId::MapFeatures, {GameFile(4)}},
};

void readLikeCat(const std::string& path, platform::ReadBuffer& buffer)
{
    platform::FileReader file(path);
    while (file.read(buffer.bytes()).value_or(0) > 0) {
    }
}

const char* nameOf(StepId id)
{
    static const char* names[] = {"religions", "rebel types", "factions", "regions", "region names",
                                  "mercenary pools", "music types", "buildings", "victory conditions", "campaign",
                                  "climates", "ground types", "heights", "regions layer", "features",
                                  "settlements and ports", "overlays"};
    return names[int(id)];
}

double loadOnce(const bench::LargeCampaign& mod)
{
    bench::QuietReport report;
    campaign::CampaignData data;
    data.modFolder = mod.mod().string();
    const auto start = std::chrono::steady_clock::now();
    campaign::runLoading(data, mod.files(), report);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("campaign_load_bench");
    if (!mod)
        return 1;
    const campaign::ResolvedFiles& files = mod->files();

    // Timed once before keepFreedMemory: what the first load of the editor meets.
    const double firstLoad = loadOnce(*mod);
    bench::keepFreedMemory();

    constexpr int runs = 7;
    platform::ReadBuffer buffer;
    double totalLoad = 0, totalRead = 0;
    std::printf("%-22s %12s %12s %8s\n", "step", "step (ms)", "bytes (ms)", "ratio");
    // Each step needs the steps before it, so every run replays the sequence from the start.
    const auto steps = campaign::loadingSteps();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (!steps[s].read)
            continue;
        bench::QuietReport report;
        const double load = bench::medianMicroseconds(runs, [&] {
            campaign::CampaignData data;
            data.modFolder = mod->mod().string();
            for (std::size_t before = 0; before < s; ++before)
                if (steps[before].read)
                    steps[before].read(data, files, report);
            const auto start = std::chrono::steady_clock::now();
            steps[s].read(data, files, report);
            bench::lastSpan = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }, true);
        double read = 0;
        if (const auto it = stepFiles.find(steps[s].id); it != stepFiles.end())
            read = bench::medianMicroseconds(runs, [&] {
                for (GameFile f : it->second)
                    readLikeCat(files[std::size_t(f)], buffer);
            });
        totalLoad += load;
        totalRead += read;
        std::printf("%-22s %12.2f %12.2f %8s\n", nameOf(steps[s].id), load / 1000, read / 1000,
                    read > 0 ? std::to_string(load / read).substr(0, 5).c_str() : "-");
    }
    std::printf("%-22s %12.2f %12.2f %8.2f\n", "total", totalLoad / 1000, totalRead / 1000, totalLoad / totalRead);
    const double whole = bench::medianMicroseconds(runs, [&] { bench::lastSpan = loadOnce(*mod); }, true);
    std::printf("%-22s %12.2f %12.2f %8.2f\n", "whole, in one go", whole / 1000, totalRead / 1000, whole / totalRead);
    std::printf("%-22s %12.2f %12.2f %8.2f\n", "first of the process", firstLoad / 1000, totalRead / 1000,
                firstLoad / totalRead);
    return 0;
}
