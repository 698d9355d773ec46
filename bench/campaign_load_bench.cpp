// Loading a large generated campaign (about 1000 × 1000 tiles, 199 regions): each step of the
// loading sequence, and the whole, as a ratio to reading the same bytes from disk into memory.
#include "median.h"

#include "assets/example_mod.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "platform/file_io.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using campaign::GameFile;
using campaign::StepId;

class QuietReport : public campaign::LoadingReport {
public:
    void progress(int) override {}
    void warning(const std::string&) override {}
    void fatal(const std::string& text) override { std::fprintf(stderr, "fatal: %s\n", text.c_str()); }
};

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

const char* nameOf(StepId id)
{
    static const char* names[] = {"religions", "rebel types", "factions", "regions", "region names",
                                  "mercenary pools", "music types", "buildings", "victory conditions", "campaign",
                                  "climates", "ground types", "heights", "regions layer", "features",
                                  "settlements and ports", "overlays"};
    return names[int(id)];
}

} // namespace

int main()
{
    const auto dir = std::filesystem::temp_directory_path() / "campaign_load_bench";
    std::filesystem::remove_all(dir);
    std::string failed;
    if (!assets::writeExampleMod(dir, assets::ModSize::Large, failed)) {
        std::fprintf(stderr, "cannot write %s\n", failed.c_str());
        return 1;
    }
    const campaign::GameFilesCheck files = campaign::checkGameFiles(dir.string());
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return 1;
    }

    constexpr int runs = 7;
    double totalLoad = 0, totalRead = 0;
    std::printf("%-22s %12s %12s %8s\n", "step", "step (ms)", "bytes (ms)", "ratio");
    // Each step needs the steps before it, so every run replays the sequence from the start.
    const auto steps = campaign::loadingSteps();
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (!steps[s].read)
            continue;
        QuietReport report;
        const double load = bench::medianMicroseconds(runs, [&] {
            campaign::CampaignData data;
            data.modFolder = dir.string();
            for (std::size_t before = 0; before < s; ++before)
                if (steps[before].read)
                    steps[before].read(data, files.paths, report);
            const auto start = std::chrono::steady_clock::now();
            steps[s].read(data, files.paths, report);
            bench::lastSpan = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }, true);
        double read = 0;
        if (const auto it = stepFiles.find(steps[s].id); it != stepFiles.end())
            read = bench::medianMicroseconds(runs, [&] {
                for (GameFile f : it->second)
                    platform::readWholeFile(files.paths[std::size_t(f)]);
            });
        totalLoad += load;
        totalRead += read;
        std::printf("%-22s %12.2f %12.2f %8s\n", nameOf(steps[s].id), load / 1000, read / 1000,
                    read > 0 ? std::to_string(load / read).substr(0, 5).c_str() : "-");
    }
    std::printf("%-22s %12.2f %12.2f %8.2f\n", "total", totalLoad / 1000, totalRead / 1000, totalLoad / totalRead);
    std::filesystem::remove_all(dir);
    return 0;
}
