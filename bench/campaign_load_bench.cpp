// Loading a large generated campaign (about 1000 × 1000 tiles, 199 regions): each step of the
// loading sequence, and the whole, as a ratio to reading the same bytes the way cat reads them
// (from start to end into one buffer used again for every read). The whole load is timed warm,
// in a process that has loaded it before, and as the first load of a new process, which is the
// one a user meets: that process takes all its memory new from the system.
#include "large_campaign.h"
#include "median.h"

#include "platform/file_io.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>
#include <vector>

extern char** environ;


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

// With "--first-load MOD": this process loads the mod once and prints how long that took, in
// microseconds; the files are found first, as the editor does before its progress window opens.
int firstLoadHere(const char* folder)
{
    const campaign::GameFilesCheck files = campaign::checkGameFiles(folder);
    if (!files.ok()) {
        std::fprintf(stderr, "%s\n", files.missing.c_str());
        return 1;
    }
    bench::QuietReport report;
    campaign::CampaignData data;
    data.modFolder = folder;
    const double took = bench::microseconds([&] { campaign::runLoading(data, files.paths, report); });
    std::printf("%.0f\n", took);
    return 0;
}

// The first load of a new process running this program, in microseconds; 0 when it failed.
double firstLoadOfANewProcess(const bench::LargeCampaign& mod)
{
    int out[2];
    if (pipe(out) != 0)
        return 0;
    const std::string folder = mod.mod().string();
    std::vector<char*> argv = {const_cast<char*>("campaign_load_bench"), const_cast<char*>("--first-load"),
                               const_cast<char*>(folder.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char chunk[64];
    for (ssize_t n; started && (n = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (!started || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return std::atof(text.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string_view(argv[1]) == "--first-load")
        return firstLoadHere(argv[2]);

    const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("campaign_load_bench");
    if (!mod)
        return 1;
    const campaign::ResolvedFiles& files = mod->files();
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
    std::vector<double> firsts;
    for (int i = 0; i < runs; ++i)
        if (const double first = firstLoadOfANewProcess(*mod); first > 0)
            firsts.push_back(first);
    if (firsts.empty()) {
        std::fprintf(stderr, "no new process could load the campaign\n");
        return 1;
    }
    const double first = bench::median(firsts);
    std::printf("%-22s %12.2f %12.2f %8.2f  (%.1f x the warm load; median of %zu new processes)\n",
                "first of a new process", first / 1000, totalRead / 1000, first / totalRead, first / whole,
                firsts.size());
    return 0;
}
