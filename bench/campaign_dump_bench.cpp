// campaign_dump against reading the same files with cat, each a whole process as a modder runs it,
// in turn so that a drift of the machine's speed touches both, and the ratio taken run by run: on
// the large generated campaign and on the campaign sized like a large released mod (a smaller map,
// a descr_strat.txt of several hundred characters). Both write to /dev/null, where cat costs only
// its reading, and then into a pipe that this program reads, as when the JSON goes to another tool.
#include "large_campaign.h"
#include "median.h"
#include "whole_process.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Figures {
    std::vector<double> dumpWall, catWall, wallRatio, dumpCpu, catCpu, cpuRatio;
};

bool measure(const bench::LargeCampaign& mod, int runs, bench::Output output, Figures& f)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mod.mod()))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    const std::vector<std::string> folder{mod.mod().string()};
    for (int i = 0; i <= runs; ++i) {
        const bench::ProcessTime dump = bench::runProcess(CAMPAIGN_DUMP_PROGRAM, folder, 0, output);
        const bench::ProcessTime cat = bench::runProcess("/bin/cat", files, 0, output);
        if (dump.wall < 0 || cat.wall < 0) {
            std::fprintf(stderr, "%s failed on %s\n", dump.wall < 0 ? "campaign_dump" : "cat", folder[0].c_str());
            return false;
        }
        if (i == 0)
            continue; // the first pair brings the files into the page cache
        f.dumpWall.push_back(dump.wall);
        f.catWall.push_back(cat.wall);
        f.wallRatio.push_back(dump.wall / cat.wall);
        f.dumpCpu.push_back(dump.cpu);
        f.catCpu.push_back(cat.cpu);
        // The system counts processor time in steps; a cat too quick to be counted is one step.
        f.cpuRatio.push_back(dump.cpu / std::max(cat.cpu, 1000.0));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::printf("%-34s %12s %12s %10s %12s %12s %10s\n", ("median of " + std::to_string(runs) + " runs").c_str(),
                "dump (ms)", "cat (ms)", "ratio", "dump cpu", "cat cpu", "cpu ratio");
    const std::pair<const char*, assets::ModSize> mods[] = {
        {"large campaign", assets::ModSize::Large},
        {"released-mod size", assets::ModSize::RealSize},
    };
    for (const auto& [label, size] : mods) {
        const std::optional<bench::LargeCampaign> mod = bench::LargeCampaign::make("campaign_dump_bench", size);
        if (!mod)
            return 1;
        for (const bench::Output output : {bench::Output::Discarded, bench::Output::ReadThroughPipe}) {
            Figures f;
            if (!measure(*mod, runs, output, f))
                return 1;
            const std::string line =
                std::string(label) + (output == bench::Output::Discarded ? ", to /dev/null" : ", into a pipe");
            std::printf("%-34s %12.1f %12.1f %10.2f %12.1f %12.1f %10.2f\n", line.c_str(),
                        bench::median(f.dumpWall) / 1000, bench::median(f.catWall) / 1000, bench::median(f.wallRatio),
                        bench::median(f.dumpCpu) / 1000, bench::median(f.catCpu) / 1000, bench::median(f.cpuRatio));
        }
    }
    std::printf("(each ratio at most 4)\n");
    return 0;
}
